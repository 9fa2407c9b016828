// The operators' command line: "account add|friend|list". Passwords come from standard input or
// a file, never from the command line, where every user of the machine could read them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "server/security/Passwords.hpp"
#include "server/store/Store.hpp"

namespace bobblimo::server {

/// words: "account" followed by the sub-command and its arguments. Returns the exit code.
int RunAdmin(Store& store, const std::vector<std::string>& words, const std::string& passwordFile,
             const PasswordCost& cost, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace bobblimo::server
