#pragma once
// TCFe: one CF-e SAT in memory, in both of its shapes: the sale as the application sends it to the
// device (the input layout) and the complete coupon the device returns.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/core/ssl/Signature.h"
#include "platform/data/Currency.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sat {

namespace comum {
// The bytes of a file; raises dfe::EArquivo "Arquivo: <name> não encontrado.".
std::string LerArquivo(const std::string& AFileName);
// Replaces the file with `texto`; an empty name writes nothing, nor does an empty text.
void GravarArquivo(const std::string& AFileName, const std::string& texto);
}  // namespace comum

// The text a SAT document keeps and its file: the last text read or generated, never a live view.
// Doc provides GerarXML(bool) and SetXMLString.
template <class Doc>
class TDocumentoSAT {
 public:
  std::string NomeArquivo;

  const std::string& XMLOriginal() const { return FXMLOriginal; }
  // The text last read or generated; the complete layout when there is none.
  std::string AsXMLString() { return FXMLOriginal.empty() ? static_cast<Doc*>(this)->GerarXML(false) : FXMLOriginal; }
  bool LoadFromFile(const std::string& AFileName) {
    static_cast<Doc*>(this)->SetXMLString(comum::LerArquivo(AFileName));
    NomeArquivo = AFileName;
    return true;
  }
  bool SaveToFile(const std::string& AFileName) {
    if (AFileName.empty()) return true;
    comum::GravarArquivo(AFileName, AsXMLString());
    NomeArquivo = AFileName;
    return true;
  }

 protected:
  std::string FXMLOriginal;
};

using qv::data::Currency;
using namespace dfeConversao;

// Versions, the device's software version and the 44-digit access key (held without "CFe").
struct TInfCFe {
  Currency versao;
  Currency versaoDadosEnt;
  int versaoSB = 0;
  std::string ID;
  void Clear() { *this = TInfCFe(); }
};

// One stored issue moment seen as a date and a time: writing either keeps the other part.
class TMomentoEmissao {
 public:
  dfe::TDateTime dhEmi = 0;
  dfe::TDateTime dEmi() const;
  dfe::TDateTime hEmi() const;
  void SetdEmi(dfe::TDateTime data);
  void SethEmi(dfe::TDateTime hora);
};

class Tide : public TMomentoEmissao {
 public:
  int cUF = 0;
  int cNF = 0;
  int modelo = 0;
  int nserieSAT = 0;
  int nCFe = 0;
  int cDV = 0;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  std::string CNPJ;
  std::string signAC;
  std::string assinaturaQRCODE;
  int numeroCaixa = 0;

  void Clear() { *this = Tide(); }
  // The data of one sale only.
  void ClearSessao();
};

struct TenderEmit {
  std::string xLgr, nro, xCpl, xBairro, xMun;
  int CEP = 0;
};

struct TEmit {
  std::string CNPJ, xNome, xFant;
  TenderEmit EnderEmit;
  std::string IE, IM;
  TpcnRegTrib cRegTrib = RTSimplesNacional;
  TpcnRegTribISSQN cRegTribISSQN = RTISSNenhum;
  TpcnindRatISSQN indRatISSQN = irSim;
  void Clear() { *this = TEmit(); }
};

struct TDest {
  std::string CNPJCPF, xNome;
};

struct TEntrega {
  std::string xLgr, nro, xCpl, xBairro, xMun, UF;
  bool Vazio() const { return (xLgr + nro + xCpl + xBairro + xMun + UF).empty(); }
};

struct TobsFiscoDetCollectionItem {
  std::string xCampoDet, xTextoDet;
};
using TobsFiscoDetCollection = dfe::OwningList<TobsFiscoDetCollectionItem>;

struct TProd {
  std::string cProd, cEAN;
  bool EhCombustivel = false;
  std::string xProd, NCM, CEST, CFOP, uCom;
  Currency qCom;
  double vUnCom = 0;
  Currency vProd;
  TpcnindRegra indRegra = irArredondamento;
  Currency vDesc, vOutro, vItem, vRatDesc, vRatAcr;
  TobsFiscoDetCollection obsFiscoDet;
  int cANP = 0;
};

struct TICMS {
  TpcnOrigemMercadoria orig = oeNacional;
  TpcnCSTIcms CST = cst00;
  TpcnCSOSNIcms CSOSN = csosnVazio;
  Currency pICMS, vICMS;
};
struct TPIS {
  TpcnCstPis CST = pis01;
  Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};
struct TPISST {
  Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
};
struct TCOFINS {
  TpcnCstCofins CST = cof01;
  Currency vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
};
struct TCOFINSST {
  Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
};
struct TISSQN {
  Currency vDeducISSQN, vBC, vAliq, vISSQN;
  int cMunFG = 0;
  std::string cListServ, cServTribMun;
  int cNatOp = 0;
  TpcnindIncentivo indIncFisc = iiNao;
};

struct TImposto {
  Currency vItem12741;
  TICMS ICMS;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
};

struct TDetCollectionItem {
  int nItem = 0;
  TProd Prod;
  TImposto Imposto;
  std::string infAdProd;
};
using TDetCollection = dfe::OwningList<TDetCollectionItem>;

struct TICMSTot {
  Currency vICMS, vProd, vDesc, vPIS, vCOFINS, vPISST, vCOFINSST, vOutro;
};
struct TISSQNtot {
  Currency vBC, vISS, vPIS, vCOFINS, vPISST, vCOFINSST;
};
struct TDescAcrEntr {
  Currency vDescSubtot, vAcresSubtot;
};
struct TTotal {
  TICMSTot ICMSTot;
  Currency vCFe;
  TISSQNtot ISSQNtot;
  TDescAcrEntr DescAcrEntr;
  Currency vCFeLei12741;
};

struct TMPCollectionItem {
  TpcnCodigoMP cMP = mpDinheiro;
  Currency vMP;
  int cAdmC = 0;
  std::string cAut;
};
// The payments and the change given: clearing the list clears the change too.
class TMPCollection : public dfe::OwningList<TMPCollectionItem> {
 public:
  Currency vTroco;
  void Clear() {
    dfe::OwningList<TMPCollectionItem>::Clear();
    vTroco = Currency();
  }
};

struct TobsFiscoCollectionItem {
  std::string xCampo, xTexto;
};
using TobsFiscoCollection = dfe::OwningList<TobsFiscoCollectionItem>;

struct TInfAdic {
  std::string infCpl;
  TobsFiscoCollection obsFisco;
};

class TCFe : public TDocumentoSAT<TCFe> {
 public:
  TCFe() { Clear(); }

  bool IdentarXML = false;
  TInfCFe infCFe;
  Tide ide;
  TEmit Emit;
  TDest Dest;
  TEntrega Entrega;
  TDetCollection Det;
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  int TamanhoIdentacao = 3;
  TTotal Total;
  TMPCollection Pagto;
  TInfAdic InfAdic;
  TobsFiscoCollection obsFisco;
  TSignature signature;
  bool AjustarTagNro = true;

  // Everything but the writer options.
  void Clear();
  // One sale: keeps the versions, the fixed part of ide and the issuer.
  void ClearSessao();

  void SetXMLString(std::string_view AValue);
  std::string GerarXML(bool ApenasTagsAplicacao = false);

  // Fills the sale from an INI text or file without clearing it first: items, observations and
  // payments are appended. The INI that cannot be loaded raises before anything changes; a value
  // that cannot be read clears the model, returns false and goes to OnGerarLog.
  bool LoadFromIni(const std::string& IniArquivoOuString);
  std::function<void(const std::string& ALogLine, bool& Tratado)> OnGerarLog;
};

using TLoteCFeCollection = dfe::OwningList<TCFe>;

}  // namespace sat
