#pragma once
// TCFeCanc: the cancellation CF-e a SAT device issues for the last sale, as the application asks for
// it (its own tags only) and as the device returns it, signed.

#include "engines/sat/CFe.h"

#include <string>
#include <string_view>

namespace sat {

// The groups of a cancellation: fewer fields than those of a sale, some of them its own.
namespace canc {

class TInfCFe : public TMomentoEmissao {
 public:
  Currency versao;
  std::string ID;      // the 44 digits, without "CFe"
  std::string chCanc;  // the key of the cancelled sale, as given
};

class Tide : public TMomentoEmissao {
 public:
  int cUF = 0;
  int cNF = 0;
  int modelo = 0;
  int nserieSAT = 0;
  int nCFe = 0;
  int cDV = 0;
  std::string CNPJ;
  std::string signAC;
  std::string assinaturaQRCODE;
  int numeroCaixa = 0;
};

struct TEmit {
  std::string CNPJ, xNome, xFant;
  TenderEmit EnderEmit;
  std::string IE, IM;
};

struct TDest {
  std::string CNPJCPF;
};

struct TTotal {
  Currency vCFe;
};

struct TInfAdic {
  TobsFiscoCollection obsFisco;
};

}  // namespace canc

class TCFeCanc : public TDocumentoSAT<TCFeCanc> {
 public:
  TCFeCanc() { Clear(); }

  canc::TInfCFe infCFe;
  canc::Tide ide;
  canc::TEmit Emit;
  canc::TDest Dest;
  canc::TTotal Total;
  canc::TInfAdic InfAdic;
  TSignature signature;
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  int TamanhoIdentacao = 3;

  // Everything but the writer options and the issue moment of infCFe.
  void Clear();
  // One cancellation: keeps the versions, the fixed part of ide and the issuer.
  void ClearSessao();

  void SetXMLString(std::string_view AValue);
  // The writer's alerts are dropped: the device is the judge of what it is sent.
  std::string GerarXML(bool ApenasTagsAplicacao = false);
};

using TLoteCFeCancCollection = dfe::OwningList<TCFeCanc>;

}  // namespace sat
