#pragma once
// The statements a read request may carry that write: a key from a sequence, a range of keys, the
// next number of a document, taking a record's edit lock, each exactly in the form the program
// composes it. The server runs them outside any read transaction and admits no other write in a
// read; the program keeps anything else of its own (the versions of kept settings) off a request
// that holds one.

#include <string>

namespace qv::core {

bool ChaveOuTrava(const std::string& sql);

}  // namespace qv::core
