/*
 * Turns digest and protocol enumerators into printable names by using the ordinal as a table
 * index, so each table must keep the declaration order of its enumeration.
 */
#include "engines/core/ssl/DFeSSLTypes.h"

namespace dfe {

std::string NomeDgst(TSSLDgst d) {
  static const char* nomes[] = {"dgstMD2", "dgstMD4", "dgstMD5", "dgstRMD160",
                                "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
  return nomes[static_cast<int>(d)];
}

std::string NomeSSLType(TSSLType t) {
  static const char* nomes[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                                "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
  return nomes[static_cast<int>(t)];
}

}  // namespace dfe
