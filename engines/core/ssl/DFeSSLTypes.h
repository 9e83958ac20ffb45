#pragma once
// The enumerations of the signing facade and its back-ends.

#include "engines/core/DFeUtil.h"

#include <chrono>
#include <string>

// Enumerations shared by the signing facade and its back-ends. The ordinal of each member is its
// position from 0, as the configuration stores them.

namespace dfe {

enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomSoap, libWinCrypt, libCustom };
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };
// The digest enumeration is the one the document utilities' signature template takes.
using TSSLDgst = DFeUtil::TSSLDgst;
enum class TSSLHashOutput { outHexa, outBase64, outBinary };
enum class TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };

// The time-out of a request when none is configured, in milliseconds.
inline constexpr int kTimeOutPadraoMs = 5000;

// Instants are absolute; the zero value (epoch) means "not set".
using TDFeDateTime = std::chrono::system_clock::time_point;

// Member names as the messages print them ("dgstRMD160", "LT_TLSv1_3").
std::string NomeDgst(TSSLDgst d);
std::string NomeSSLType(TSSLType t);

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TSSLLib;
using dfe::TSSLCryptLib;
using dfe::TSSLHttpLib;
using dfe::TSSLXmlSignLib;
using dfe::TSSLTipoCertificado;
using dfe::TSSLDgst;
using dfe::TSSLHashOutput;
using dfe::TSSLStoreLocation;
using dfe::TSSLType;
using dfe::TDFeDateTime;
using dfe::NomeDgst;
using dfe::NomeSSLType;
