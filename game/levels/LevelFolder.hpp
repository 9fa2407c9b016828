// The level texts of a folder, as the level check and the simulator's check walk it: never throws,
// and every entry that cannot be a level says why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bobblimo {

class LevelFolder {
public:
    struct Entry {
        std::filesystem::path path;
        /// The level its name stands for ("12.txt" → 12); empty for other names.
        std::optional<int> number;
        /// Why it cannot be read as a level text (a folder, a FIFO, a symlink loop, no access, a
        /// name of digits that names no level); empty when it can.
        std::string problem;
    };

    /// Every "*.txt" entry of `folder`, numbered ones first by number, then the rest by name.
    /// Entries that cannot even be looked at are listed with their reason; the walk goes on past
    /// them. When the folder itself cannot be read, the list is empty and `error` says why.
    static std::vector<Entry> List(const std::filesystem::path& folder, std::string& error);

    /// "12.txt" → 12: decimal digits only, no sign, no leading zero, within an int.
    static std::optional<int> NumberFromName(const std::filesystem::path& file);
    /// True when the name is all digits but names no level ("007.txt", "99999999999.txt").
    static bool LooksNumberedButIsNot(const std::filesystem::path& file);

    /// The text of a level file: a regular file of at most the loader's size limit. Nothing when it
    /// is not (`error` says why); a longer file is never read whole.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace bobblimo
