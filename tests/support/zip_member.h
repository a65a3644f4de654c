#pragma once
// The text of one member of a zip package (a written workbook), empty when the package or the
// member cannot be read. The test programs that include it link libzip.

#include <zip.h>

#include <string>

namespace testing_support {

inline std::string zipMember(const std::string& path, const char* name) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!z) return {};
  std::string out;
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) == 0) {
    if (zip_file_t* f = zip_fopen(z, name, 0)) {
      out.resize(static_cast<std::size_t>(st.size));
      zip_fread(f, out.data(), st.size);
      zip_fclose(f);
    }
  }
  zip_close(z);
  return out;
}

}  // namespace testing_support
