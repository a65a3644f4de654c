// Writes the built-in lists of the statistical tables (src/stats/stat_table_lists.cpp) to
// the file named by the first argument, or to the standard output.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "stats/stat_table_generator.h"

int main(int argc, char** argv) {
  const std::string source = stats::GenerateStatTableListsSource();
  if (argc < 2) {
    std::cout << source;
    return 0;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << source;
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
