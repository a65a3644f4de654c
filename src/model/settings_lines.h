#pragma once
// Fixed-position settings lines, each described once by a field list that both the reader
// and the writer run. A field list is a function template over its lines object:
//
//   template <class Lines, class Settings>
//   void fields(Lines& l, Settings& c) { l.int16(c.A).text(c.B).spare(3).endLine(); }
//
// run as fields(writer, std::as_const(c)) to write and fields(reader, c) to read. A reader
// does not see line ends: the items follow one another as the file holds them.

#include <cstdint>
#include <string>

#include "model/cell.h"
#include "model/item_text.h"

namespace model {

class SettingsLineWriter {
 public:
  explicit SettingsLineWriter(ItemWriter& w) : w_(w) {}

  template <class T>
  SettingsLineWriter& byte(const T& v) {
    return integer(v);
  }
  template <class T>
  SettingsLineWriter& int16(const T& v) {
    return integer(v);
  }
  template <class T>
  SettingsLineWriter& int32(const T& v) {
    return integer(v);
  }
  SettingsLineWriter& single(float v) {
    w_.single(v);
    return *this;
  }
  SettingsLineWriter& real(double v) {
    w_.number(v);
    return *this;
  }
  SettingsLineWriter& text(const std::string& v) {
    w_.text(v);
    return *this;
  }
  SettingsLineWriter& variant(const Cell& v) {
    w_.cell(v);
    return *this;
  }
  // n unused items, written empty.
  SettingsLineWriter& spare(int n = 1) {
    for (int i = 0; i < n; ++i) w_.empty();
    return *this;
  }
  // An unused item written as 0.
  SettingsLineWriter& zero() {
    w_.integer(0);
    return *this;
  }
  SettingsLineWriter& endLine() {
    w_.endStatement();
    return *this;
  }

  ItemWriter& items() { return w_; }

 private:
  template <class T>
  SettingsLineWriter& integer(const T& v) {
    w_.integer(static_cast<std::int64_t>(v));
    return *this;
  }
  ItemWriter& w_;
};

class SettingsLineReader {
 public:
  explicit SettingsLineReader(ItemReader& r) : r_(r) {}

  template <class T>
  SettingsLineReader& byte(T& v) {
    v = static_cast<T>(r_.byte());
    return *this;
  }
  template <class T>
  SettingsLineReader& int16(T& v) {
    v = static_cast<T>(r_.int16());
    return *this;
  }
  template <class T>
  SettingsLineReader& int32(T& v) {
    v = static_cast<T>(r_.int32());
    return *this;
  }
  SettingsLineReader& single(float& v) {
    v = r_.single();
    return *this;
  }
  SettingsLineReader& real(double& v) {
    v = r_.real();
    return *this;
  }
  SettingsLineReader& text(std::string& v) {
    v = r_.text();
    return *this;
  }
  SettingsLineReader& variant(Cell& v) {
    v = r_.variant();
    return *this;
  }
  SettingsLineReader& spare(int n = 1) {
    r_.skip(n);
    return *this;
  }
  SettingsLineReader& zero() {
    r_.skip();
    return *this;
  }
  SettingsLineReader& endLine() { return *this; }

  ItemReader& items() { return r_; }

 private:
  ItemReader& r_;
};

}  // namespace model
