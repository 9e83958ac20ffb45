/*
 * Turns the XML text of a supplier's NF-e into plain structs, using the NF-e engine for parsing
 * and signature checking. LeNFeFornecedor runs its checks first and copies values only after the
 * last one passes, so a caller gets a complete result or an ENFeFornecedor. LeItem and LeIbsCbs do
 * the copying per line. AplicaRegrasEntrada is a separate second step that the caller must make:
 * until then the items' company fields hold their defaults. DocumentoComparavel gives the common
 * form in which documents are compared, both for the recipient and in NotaAvulsa.
 */
#include "purchases/xml/NFeFornecedor.h"

#include <cctype>
#include <cmath>

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/ssl/DFeSSLTypes.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/ProcNFe.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::compras {

namespace {

using qv::data::Date;

// The whole part of the serial is the day and the fraction is the time, so 46000.75 becomes day
// 46000.
Date DataDe(double t) { return Date::FromSerial(static_cast<std::int32_t>(std::floor(t))); }

std::string Digitos(const std::string& s) { return qv::text::SoDigitos(s); }

// A document type may declare entities that expand or read files; no NF-e carries one.
bool TemDeclaracaoDeTipo(const std::string& texto) {
  // Searches the raw text before the parser sees it, so a match inside a comment or CDATA section
  // refuses the file as well.
  return texto.find("<!DOCTYPE") != std::string::npos || texto.find("<!ENTITY") != std::string::npos;
}

// Figures of a group the line doesn't use stay at zero. The ordinary and the single-phase (Mono)
// groups exclude each other, while the credit reversal and presumed credit are read on their own
// flags.
IbsCbsFornecedor LeIbsCbs(const ::nfe::TImposto& imposto) {
  IbsCbsFornecedor r;
  const auto& t = imposto.IBSCBS;
  r.CST = t.CST;
  r.cClassTrib = t.cClassTrib;
  if (t.grupo == ::nfe::TGrupoIBSCBS::IBSCBS) {
    const auto& g = t.gIBSCBS;
    r.vBC = g.vBC;
    // State, municipal and CBS parts share one layout, so one loop copies the three. The braces
    // fill ParteIbsCbsFornecedor by position and must follow its field order. Without a reduction
    // group the effective rate is the nominal one, de->p, and not an unset pAliqEfet.
    for (const auto& [de, para] : {std::pair{&g.gIBSUF, &r.uf}, std::pair{&g.gIBSMun, &r.mun}, std::pair{&g.gCBS, &r.cbs}})
      *para = {de->p, de->pRedAliq, de->temRed ? de->pAliqEfet : de->p, de->pDif, de->vDif, de->vDevTrib, de->v};
    r.vIBS = g.vIBS;
  } else if (t.grupo == ::nfe::TGrupoIBSCBS::Mono) {
    r.vIBSMono = t.gIBSCBSMono.vTotIBSMonoItem;
    r.vCBSMono = t.gIBSCBSMono.vTotCBSMonoItem;
  }
  if (t.temEstornoCred) {
    r.vIBSEstCred = t.gEstornoCred.vIBSEstCred;
    r.vCBSEstCred = t.gEstornoCred.vCBSEstCred;
  }
  if (t.temCredPresOper) {
    const auto& c = t.gCredPresOper;
    r.cCredPres = c.cCredPres;
    r.vBCCredPres = c.vBCCredPres;
    r.pCredPresIBS = c.pCredPresIBS;
    r.vCredPresIBS = c.vCredPresIBS;
    r.condSusIBS = c.condSusIBS;
    r.pCredPresCBS = c.pCredPresCBS;
    r.vCredPresCBS = c.vCredPresCBS;
    r.condSusCBS = c.condSusCBS;
  }
  r.CSTIS = imposto.IS.CSTIS;
  r.cClassTribIS = imposto.IS.cClassTribIS;
  r.vBCIS = imposto.IS.vBCIS;
  r.pIS = imposto.IS.pIS;
  r.vIS = imposto.IS.vIS;
  return r;
}

ItemFornecedor LeItem(const ::nfe::TDetCollectionItem& d) {
  ItemFornecedor i;
  const auto& p = d.Prod;
  const auto& icms = d.Imposto.ICMS;
  i.nItem = p.nItem;
  i.cProd = p.cProd;
  i.cEANTrib = std::string(qv::text::Apara(p.cEANTrib));
  i.xProd = qv::text::Maiusculas(p.xProd);
  i.NCM = p.NCM;
  i.CFOP = calc::CfopComPonto(p.CFOP);
  i.uCom = p.uCom;
  i.CEST = p.CEST;
  i.infAdProd = d.infAdProd;
  i.cProdANP = p.comb.cProdANP;
  // Only the first med group is kept; temMed tells an item without one from a medicine whose price
  // is zero.
  if (p.med.Count() > 0) {
    i.temMed = true;
    i.cProdANVISA = p.med[0].cProdANVISA;
    i.vPMC = p.med[0].vPMC;
  }
  i.qCom = p.qCom;
  // The unit price arrives as a floating-point number and is converted here. Line totals are later
  // taken from vProd, not from quantity times this price, so rounding here doesn't reach them.
  i.vUnCom = Currency::FromDouble(p.vUnCom);
  i.vProd = p.vProd;
  i.vDesc = p.vDesc;
  i.vFrete = p.vFrete;
  i.vSeg = p.vSeg;
  i.vOutro = p.vOutro;
  i.indTot = p.IndTot == ::nfe::TpcnIndicadorTotal::itSomaTotalNFe ? 1 : 0;
  // Goes through the engine's text code rather than the enum's ordinal, which need not equal the
  // digit in the file. Unreadable text becomes 0.
  i.orig = qv::text::LeInteiro<int>(::nfe::OrigToStr(icms.orig)).value_or(0);
  // Exactly one branch runs, leaving the other code empty. AplicaRegrasEntrada relies on that: a
  // filled CSOSN is what marks a Simples item.
  if (icms.CSOSN != ::nfe::TpcnCSOSNIcms::csosnVazio)
    i.CSOSN = ::nfe::CSOSNIcmsToStr(icms.CSOSN);
  else
    i.CST = ::nfe::CSTICMSToStr(icms.CST);
  i.pICMS = icms.pICMS;
  i.pRedBC = icms.pRedBC;
  i.vBC = icms.vBC;
  i.vICMS = icms.vICMS;
  i.vBCST = icms.vBCST;
  i.vICMSST = icms.vICMSST;
  i.vBCFCP = icms.vBCFCP;
  i.pFCP = icms.pFCP;
  i.vFCP = icms.vFCP;
  i.vFCPSTRet = icms.vFCPSTRet;
  i.vBCFCPST = icms.vBCFCPST;
  i.pFCPST = icms.pFCPST;
  i.vFCPST = icms.vFCPST;
  i.vICMSDeson = icms.vICMSDeson;
  i.pCredSN = icms.pCredSN;
  i.vCredICMSSN = icms.vCredICMSSN;
  // The reason is read only along with a positive exempted value; otherwise it stays 0, whatever
  // the engine's enum holds.
  if (icms.vICMSDeson > 0) i.motDesICMS = qv::text::LeInteiro<int>(::nfe::motDesICMSToStr(icms.motDesICMS)).value_or(0);
  // Filled by position, so the order must match calc::GrupoIcmsXml.
  i.st = {icms.vBCST, icms.vICMSST, icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet,
          icms.vBCSTDest, icms.vICMSSTDest};
  i.vIPI = d.Imposto.IPI.vIPI;
  i.ibscbs = LeIbsCbs(d.Imposto);
  for (int k = 0; k < p.rastro.Count(); ++k) {
    const auto& r = p.rastro[k];
    i.lotes.push_back({r.nLote, r.cAgreg, r.qLote, DataDe(r.dFab), DataDe(r.dVal)});
  }
  return i;
}

}  // namespace

std::string DocumentoComparavel(const std::string& documento) {
  std::string d;
  // The casts to unsigned char are needed because isalnum and toupper are undefined for negative
  // values, which accented bytes can be. "12.345.678/0001-90" becomes "12345678000190".
  for (char c : documento)
    if (std::isalnum(static_cast<unsigned char>(c))) d += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return d;
}

bool NotaAvulsa(const std::string& chave, const std::string& documentoFornecedor) {
  std::string d = DocumentoComparavel(documentoFornecedor);
  // Without a document, or with a key too short to hold the issuer's, nothing can be compared and
  // the answer is false. The limit of 20 is the 6 characters skipped plus the 14 read below.
  if (d.empty() || chave.size() < 20) return false;
  // The key has 14 places for the issuer, so a CPF such as 12345678901 is compared as
  // 00012345678901.
  if (d.size() < 14) d = std::string(14 - d.size(), '0') + d;
  return d != DocumentoComparavel(chave.substr(6, 14));
}

// The checks run in this order: declarations, parsing, a single note, key and model, recipient,
// protocol, signature. The first failure decides the message the user sees.
NFeFornecedor LeNFeFornecedor(const std::string& texto, const std::string& documentoEmpresa) {
  if (TemDeclaracaoDeTipo(texto)) throw ENFeFornecedor(kArquivoNFeInvalido);
  ::nfe::TMotorNFe componente;
  auto& conf = componente.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Geral().Salvar = false;
  conf.Arquivos().Salvar = false;
  auto& notas = componente.NotasFiscais();
  // Errors thrown by the engine while loading become the one invalid-file message, so its internal
  // texts don't reach the user; an ENFeFornecedor passes through unchanged.
  try {
    if (!notas.LoadFromString(texto)) throw ENFeFornecedor(kArquivoNFeInvalido);
  } catch (const ENFeFornecedor&) {
    throw;
  } catch (const std::exception&) {
    throw ENFeFornecedor(kArquivoNFeInvalido);
  }
  if (notas.Count() > 1)
    throw ENFeFornecedor("O arquivo contém " + std::to_string(notas.Count()) +
                         " NF-e; importe um arquivo com uma única nota.");
  auto& nota = notas[0];
  const auto& n = nota.NFe();
  NFeFornecedor r;
  // The Id attribute is "NFe" followed by the key, so keeping the digits drops the prefix. The
  // next line then demands 44 of them.
  r.chave = Digitos(n.infNFe.ID);
  if (r.chave.size() != 44 || n.Ide.modelo != 55) throw ENFeFornecedor(kArquivoNFeInvalido);

  r.destinatario = DocumentoComparavel(n.Dest.CNPJCPF);
  const std::string empresa = DocumentoComparavel(documentoEmpresa);
  // An empty company document is refused first; otherwise it would equal the empty recipient of a
  // file that names none.
  if (empresa.empty() || r.destinatario != empresa)
    throw ENFeFornecedor("A NF-e não é destinada a esta empresa (destinatário " + n.Dest.CNPJCPF + ").");
  const auto& prot = n.procNFe();
  r.cStat = prot.cStat;
  r.protocolo = prot.nProt;
  // Status 100 is authorised and 150 is authorised out of time. The protocol must also name this
  // note's key, so one taken from another note is refused.
  if (r.protocolo.empty() || (r.cStat != 100 && r.cStat != 150) || Digitos(prot.chNFe) != r.chave)
    throw ENFeFornecedor("A NF-e não possui protocolo de autorização de uso.");
  bool assinada = false;
  // A verification that throws counts as a signature that doesn't match, so the user gets the same
  // message either way.
  try {
    assinada = nota.VerificarAssinatura();
  } catch (const std::exception&) {
    assinada = false;
  }
  if (!assinada) throw ENFeFornecedor("A assinatura da NF-e não confere: o arquivo foi alterado depois de emitido.");

  r.numero = n.Ide.nNF;
  r.modelo = n.Ide.modelo;
  r.serie = n.Ide.serie;
  r.finalidade = qv::text::LeInteiro<int>(::dfeConversaoNFe::FinNFeToStr(n.Ide.finNFe)).value_or(1);
  r.emissao = DataDe(n.Ide.dEmi);
  const auto& e = n.Emit;
  const auto& ee = e.EnderEmit;
  // Filled by position: names, address and codes must stay in the field order of
  // EmitenteFornecedor, where two swapped strings would still compile.
  r.emitente = {e.CNPJCPF, e.xNome, e.xFant, e.IE, ee.fone, ee.xLgr, ee.nro, ee.xCpl, ee.xBairro, ee.xMun, ee.UF,
                ee.xPais, ee.cMun, ee.CEP, ee.cPais};
  r.infCpl = n.InfAdic.infCpl;
  r.infAdFisco = n.InfAdic.infAdFisco;
  if (n.Ide.NFref.Count() > 0) r.refNFe = std::string(qv::text::Apara(n.Ide.NFref[0].refNFe));
  const auto& t = n.Total.ICMSTot;
  // Also positional. The last two values, vIPI and vProd again, land in totalIpi and totalProdutos
  // as a starting view with the IPI apart, which AplicaRegrasEntrada replaces.
  r.totais = {t.vBC,  t.vICMS, t.vBCST, t.vST, t.vFrete, t.vSeg,   t.vDesc,  t.vOutro,   t.vIPI,
              t.vProd, t.vPIS, t.vCOFINS, t.vNF, t.vFCP, t.vFCPST, t.vFCPSTRet, t.vICMSDeson, t.vIPI, t.vProd};
  {
    const auto& tot = n.Total;
    const auto& x = tot.IBSCBSTot;
    auto& y = r.totais;
    y.vIS = tot.vIS;
    y.vBCIBSCBS = x.vBCIBSCBS;
    y.vDifIBSUF = x.vDifUF;
    y.vDevTribIBSUF = x.vDevTribUF;
    y.vIBSUF = x.vIBSUF;
    y.vDifIBSMun = x.vDifMun;
    y.vDevTribIBSMun = x.vDevTribMun;
    y.vIBSMun = x.vIBSMun;
    y.vIBS = x.vIBS;
    y.vCredPresIBS = x.vCredPresIBS;
    y.vCredPresCondSusIBS = x.vCredPresCondSusIBS;
    y.vDifCBS = x.vDifCBS;
    y.vDevTribCBS = x.vDevTribCBS;
    y.vCBS = x.vCBS;
    y.vCredPresCBS = x.vCredPresCBS;
    y.vCredPresCondSusCBS = x.vCredPresCondSusCBS;
    y.vIBSMono = x.vIBSMono;
    y.vCBSMono = x.vCBSMono;
    y.vIBSEstCred = x.vIBSEstCred;
    y.vCBSEstCred = x.vCBSEstCred;
    y.vNFTot = tot.vNFTot;
  }
  for (int k = 0; k < n.Det.Count(); ++k) r.itens.push_back(LeItem(n.Det[k]));
  for (int k = 0; k < n.Cobr.Dup.Count(); ++k) {
    const auto& d = n.Cobr.Dup[k];
    r.duplicatas.push_back({d.nDup, DataDe(d.dVenc), d.vDup});
  }
  return r;
}

NFeFornecedor LeArquivoNFeFornecedor(const std::string& caminho, const std::string& documentoEmpresa) {
  const auto xml = qv::text::LeArquivo(caminho);
  // A file that can't be read gives the same message as one that isn't an NF-e.
  if (!xml) throw ENFeFornecedor(kArquivoNFeInvalido);
  return LeNFeFornecedor(*xml, documentoEmpresa);
}

// Works from the supplier's figures and never from its own earlier results, so a second call for
// another company replaces the first one's values.
void AplicaRegrasEntrada(NFeFornecedor& nota, const EmpresaEntrada& empresa) {
  // Decides where the IPI goes. With products of 100 and IPI of 10, keeping it apart gives totals
  // of 10 and 100; otherwise it joins the products, giving 0 and 110.
  const bool ipiSeparado = empresa.tipoImposto == 3 || empresa.tipoEmpresa != 0;
  nota.totais.totalIpi = ipiSeparado ? nota.totais.vIPI : Currency();
  nota.totais.totalProdutos = ipiSeparado ? nota.totais.vProd : nota.totais.vProd + nota.totais.vIPI;
  const Currency cem = Currency::FromInt(100);
  for (auto& i : nota.itens) {
    i.origemEntrada = calc::OrigemEntrada(i.orig, empresa.tipoImposto);
    const auto ipi = calc::IpiXml(i.vIPI, i.qCom, empresa.tipoImposto, empresa.tipoEmpresa);
    i.valorUnitario = i.vUnCom + ipi.valorUnitario;
    i.valorTotal = i.vProd + ipi.total;
    // The discount lowers the net total alone; the unit value and gross total above keep the
    // supplier's undiscounted figures.
    i.valorTotalLiquido = i.vProd - i.vDesc + ipi.total;
    i.ipi = ipi.ipi;
    // The invoice keeps the share of the base that stays; the supplier's file says how much was cut.
    i.reducaoTotal = i.pRedBC >= cem;
    // A reduction of 30 is stored as 70. Both no reduction and a full one are stored as 0, so
    // reducaoTotal is what tells them apart.
    i.percentualRedBc = i.pRedBC > 0 && !i.reducaoTotal ? cem - i.pRedBC : Currency();
    // Clears an adjustment left by an earlier call, since an item without CSOSN gets no new value
    // below.
    i.ajusteCredito.reset();
    if (!i.CSOSN.empty())
      i.ajusteCredito = calc::CreditoSimplesES(empresa.tipoImposto, empresa.uf, i.pCredSN, i.vCredICMSSN,
                                               i.vProd - i.vDesc);
  }
}

}  // namespace qv::compras
