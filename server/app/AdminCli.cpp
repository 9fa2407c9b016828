/*
 * Carries out one account command against the store and turns the outcome into an exit code: 0
 * when done, 1 when the accounts in the store rule it out, 2 for a malformed command or value.
 * Results go to out and refusals to err, so a script can read the ids by themselves.
 */
#include "server/app/AdminCli.hpp"

#include <fstream>
#include <istream>
#include <ostream>

#include "server/protocol/JsonFields.hpp"

namespace bobblimo::server {

namespace {

// Uses the first line and strips its line end, so a file saved with \r\n gives the same password
// as one saved with \n. Empty input yields an empty string, which the length check in RunAdmin
// refuses.
std::string ReadPassword(const std::string& file, std::istream& in) {
  std::string line;
  if (file.empty()) {
    std::getline(in, line);
  } else {
    std::ifstream stream(file);
    if (!stream) throw std::runtime_error("cannot read the password file " + file);
    std::getline(stream, line);
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

bool ValidName(const std::string& name) {
  if (name.size() < 3 || name.size() > 64) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

int RunAdmin(Store& store, const std::vector<std::string>& words, const std::string& passwordFile,
             const PasswordCost& cost, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string command = words.size() > 1 ? words[1] : "";
  if (command == "add" && words.size() == 4) {
    const std::string& name = words[2];
    const std::string& firstName = words[3];
    if (!ValidName(name)) {
      err << "the name needs 3 to 64 letters, digits, '.', '_' or '-'\n";
      return 2;
    }
    if (firstName.empty() || firstName.size() > 64) {
      err << "the first name needs 1 to 64 bytes\n";
      return 2;
    }
    // Read after both names have passed, so a bad name is refused without waiting for input.
    std::string password = ReadPassword(passwordFile, in);
    if (password.size() < 8 || password.size() > 1024) {
      err << "the password needs 8 to 1024 bytes\n";
      return 2;
    }
    const auto id = store.CreateAccount(name, firstName, HashPassword(password, cost));
    if (!id) {
      err << "an account called " << name << " exists\n";
      return 1;
    }
    out << *id << "\n";
    return 0;
  }
  if (command == "friend" && words.size() == 4) {
    const auto a = store.AccountByName(words[2]);
    const auto b = store.AccountByName(words[3]);
    // The ids may be compared here because the two null tests come first.
    if (!a || !b || a->id == b->id) {
      err << "both accounts must exist and differ\n";
      return 1;
    }
    // One request goes each way, so both accounts have asked for the other.
    store.RequestFriend(a->id, b->id);
    store.RequestFriend(b->id, a->id);
    out << a->id << " " << b->id << "\n";
    return 0;
  }
  if (command == "list" && words.size() == 2) {
    for (const AccountRow& account : store.Accounts()) {
      out << account.id << " " << account.name << " " << account.firstName << "\n";
    }
    return 0;
  }
  err << "account takes: add NAME FIRST_NAME | friend NAME1 NAME2 | list\n";
  return 2;
}

}  // namespace bobblimo::server
