#pragma once
// NFeFornecedor: a supplier's authorised NF-e file read for the inbound invoice. The reader refuses
// what must not become an invoice (not one NF-e, another recipient, no authorisation protocol, a
// signature that does not verify, a document type or entity) and hands the window the supplier's
// values together with the entry rules of the company: origin, IPI in the cost, retained ST and the
// Simples credit adjustment. No Qt, no server: the window looks the codes up in its lists.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "purchases/calc/CalculoEntrada.h"

namespace qv::compras {

using qv::data::Currency;

// Why a file cannot be imported; what() is the text the user sees.
class ENFeFornecedor : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kArquivoNFeInvalido = "Arquivo NFe Inválido!";

struct LoteFornecedor {
  std::string nLote, cAgreg;
  Currency qLote;
  qv::data::Date dFab, dVal;
};

// The consumption-tax reform's taxes of a supplier's line as its file has them (imposto/IS and
// imposto/IBSCBS): the buyer's credit is what the supplier charged, so every figure is kept as written.
struct ParteIbsCbsFornecedor {
  Currency aliquota, reducao, efetiva, percDiferimento, diferimento, devolvido, valor;
};
struct IbsCbsFornecedor {
  std::string CST, cClassTrib;  // empty: the line carries no IBSCBS group
  Currency vBC;
  ParteIbsCbsFornecedor uf, mun, cbs;
  Currency vIBS;
  std::string cCredPres;
  Currency vBCCredPres, pCredPresIBS, vCredPresIBS, pCredPresCBS, vCredPresCBS;
  bool condSusIBS = false, condSusCBS = false;  // the presumed credit waits on a suspensive condition
  Currency vIBSMono, vCBSMono;
  Currency vIBSEstCred, vCBSEstCred;
  std::string CSTIS, cClassTribIS;
  Currency vBCIS, pIS, vIS;
};

struct ItemFornecedor {
  int nItem = 0;
  std::string cProd, cEANTrib, xProd, NCM, CFOP, uCom, CEST, infAdProd;
  int cProdANP = 0;
  std::string cProdANVISA;  // of the first med group
  Currency vPMC;
  bool temMed = false;
  Currency qCom, vUnCom, vProd, vDesc, vFrete, vSeg, vOutro;
  int indTot = 1;
  // ICMS as the supplier wrote it: origin digit, CST ("" for a Simples item) and CSOSN ("" otherwise).
  int orig = 0;
  std::string CST, CSOSN;
  Currency pICMS, pRedBC, vBC, vICMS, vBCST, vICMSST, vBCFCP, pFCP, vFCP, vFCPSTRet, vBCFCPST, pFCPST, vFCPST,
      vICMSDeson, pCredSN, vCredICMSSN;
  int motDesICMS = 0;
  calc::GrupoIcmsXml st;
  Currency vIPI;
  IbsCbsFornecedor ibscbs;
  std::vector<LoteFornecedor> lotes;

  // The company's view, filled by AplicaRegrasEntrada.
  int origemEntrada = 0;
  Currency valorUnitario, valorTotal, valorTotalLiquido, ipi;
  // The kept share of the base the invoice stores (100 − the supplier's reduction); none without one.
  Currency percentualRedBc;
  bool reducaoTotal = false;  // the supplier reduced the whole base
  std::optional<calc::AjusteCreditoSimples> ajusteCredito;
};

struct DuplicataFornecedor {
  std::string nDup;
  qv::data::Date dVenc;
  Currency vDup;
};

struct EmitenteFornecedor {
  std::string documento;  // CNPJ (14) or CPF (11) as the file has it
  std::string xNome, xFant, IE, fone, xLgr, nro, xCpl, xBairro, xMun, UF, xPais;
  int cMun = 0, CEP = 0, cPais = 0;
};

struct TotaisFornecedor {
  Currency vBC, vICMS, vBCST, vST, vFrete, vSeg, vDesc, vOutro, vIPI, vProd, vPIS, vCOFINS, vNF, vFCP, vFCPST,
      vFCPSTRet, vICMSDeson;
  // The company's view: the IPI carried apart or inside the products total.
  Currency totalIpi, totalProdutos;
  // ISTot, IBSCBSTot and vNFTot, each of its groups; zero where the file has none.
  Currency vIS, vBCIBSCBS, vDifIBSUF, vDevTribIBSUF, vIBSUF, vDifIBSMun, vDevTribIBSMun, vIBSMun, vIBS, vCredPresIBS,
      vCredPresCondSusIBS, vDifCBS, vDevTribCBS, vCBS, vCredPresCBS, vCredPresCondSusCBS, vIBSMono, vCBSMono,
      vIBSEstCred, vCBSEstCred, vNFTot;
};

struct NFeFornecedor {
  std::string chave, protocolo;
  int cStat = 0;
  int numero = 0, modelo = 0, serie = 0;
  int finalidade = 1;  // finNFe: a supplier's credit note (5) lowers the buyer's credit
  qv::data::Date emissao;
  EmitenteFornecedor emitente;
  std::string destinatario;  // digits (letters kept) of the recipient's CNPJ or CPF
  std::string infCpl, infAdFisco;
  std::string refNFe;        // the first referenced document's NF-e key, trimmed
  TotaisFornecedor totais;
  std::vector<ItemFornecedor> itens;
  std::vector<DuplicataFornecedor> duplicatas;
};

// The company a file is imported into.
struct EmpresaEntrada {
  std::string documento;  // CNPJ or CPF, masked or not
  int tipoImposto = 0;    // TIPOIMPOSTO
  int tipoEmpresa = 0;    // TIPOEMPRESA: 0 trade
  std::string uf;
};

// Reads a supplier's file and checks it for this company; throws ENFeFornecedor with the reason.
NFeFornecedor LeNFeFornecedor(const std::string& texto, const std::string& documentoEmpresa);
// The same, from a file on disk.
NFeFornecedor LeArquivoNFeFornecedor(const std::string& caminho, const std::string& documentoEmpresa);

// The entry rules of the company over the items and totals read.
void AplicaRegrasEntrada(NFeFornecedor& nota, const EmpresaEntrada& empresa);

// A CNPJ or CPF as compared: letters and digits only, upper case (a CNPJ may hold letters).
std::string DocumentoComparavel(const std::string& documento);
// "Avulsa": the note was issued by someone other than the supplier, whose document is not the
// issuer's inside the key (a CPF compared left-padded to 14).
bool NotaAvulsa(const std::string& chave, const std::string& documentoFornecedor);

}  // namespace qv::compras
