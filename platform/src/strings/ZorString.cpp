/*
 * Searches and cuts a string by byte position: a start below 0 or beyond the end gives -1 or an
 * empty string, and a negative length means to the end.
 */
#include "ZorString.h"

int ZorString::SearchSubString(const ZorString& iSub, int iFrom) const {
  if (iFrom < 0 || static_cast<size_t>(iFrom) > _s.size()) return -1;
  size_t pos = _s.find(iSub._s, static_cast<size_t>(iFrom));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

ZorString ZorString::SubString(int iPos, int iLength) const {
  if (iPos < 0 || static_cast<size_t>(iPos) > _s.size()) return ZorString();
  return ZorString(_s.substr(static_cast<size_t>(iPos),
                             iLength < 0 ? std::string::npos : static_cast<size_t>(iLength)));
}
