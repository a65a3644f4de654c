#pragma once
// Where the program keeps its folders on this system, and how a path stored by the
// program (with backslashes, a drive letter, or a network prefix) becomes a local path.

#include <string>
#include <string_view>

namespace model {

class Paths {
 public:
  // Root from $VORTELA_ROOT, else ~/.local/share/vortela.
  static Paths fromEnvironment();
  // Without a data folder the installed one is used (installedDataFolder).
  explicit Paths(std::string root, std::string dataFolder = {});

  const std::string& root() const { return root_; }
  // The program folder (settings files, copies) and its copies folder.
  std::string programFolder() const;
  std::string programFolderSlash() const { return programFolder() + "/"; }
  std::string copyBaseFolder() const;
  // The fast local folder and the folder of this computer's own journal.
  std::string fastFolder() const;
  std::string fixFolder() const;
  // The files that come with the program (the help pages, the start-up picture).
  const std::string& dataFolder() const { return dataFolder_; }

  // A stored path as a local one: "\" becomes "/", the program's fixed folders on drive C
  // (C:\VORTELA, C:\FAST, C:\Fix) map under the root, another drive letter is dropped, a
  // network path "\\host\share" becomes "//host/share". Letter case is kept.
  std::string localPath(std::string_view stored) const;

 private:
  std::string root_;
  std::string dataFolder_;
};

// The data folder of the installation: share/vortela beside the program's bin folder when
// it exists, else the source tree's data folder (a program run from its build).
std::string installedDataFolder();

// The part of path before its last separator ("/" or "\"); empty when it has none.
std::string FolderOf(std::string_view path);

// The text after the last "." of the file name, or empty when the name has no ".".
std::string extensionOf(std::string_view path);

// True for the extension (without its dot, any letter case) of a file that accompanies a
// base (journal, record allocator, lock, name index, old documents table) or of the
// temporary file of a full save: a file with one of them is never a base.
bool isCompanionExtension(std::string_view extension);

// True for a path on another computer: "//host/..." or "\\host\...".
bool isNetworkPathText(std::string_view path);

}  // namespace model
