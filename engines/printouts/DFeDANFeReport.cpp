/*
 * Supplies the default behaviour of the NF-e printouts: print entry points that raise an error
 * until a derived printout overrides them, and the text and value helpers the layouts draw on. The
 * helpers read the note passed to them and the public option fields, so options must be set before
 * a layout asks for its texts. Item helpers go through one index check and give an empty text or
 * zero outside the note's items. Because most helpers are virtual, a change in one, such as the
 * detail separator, also reaches the texts composed from it.
 */
#include "engines/printouts/DFeDANFeReport.h"

#include "engines/core/DFeDateTime.h"
#include "engines/nfe/NFe.h"
#include "engines/printouts/Formatacao.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace printouts {

TDFeDANFeReport::TDFeDANFeReport() = default;
TDFeDANFeReport::~TDFeDANFeReport() = default;

// Guards every access to Det in the item helpers. With 3 items, indexes 0 to 2 pass, while -1 and
// 3 fail.
bool ItemValido(const nfe::TNFe& n, int i) { return i >= 0 && i < n.Det.Count(); }

void TDFeDANFeReport::SetTipoDANFE(TpcnTipoImpressao v) { tipoDANFE_ = v; }

// NomeClasse is virtual, so the message names the derived printout as long as that class overrides
// it.
void TDFeDANFeReport::NaoImplementado(const std::string& nome) const {
  throw ENFeException(nome + " não implementado em: " + NomeClasse());
}

void TDFeDANFeReport::ImprimirDANFE(const nfe::TNFe*) { NaoImplementado("ImprimirDANFE"); }
// Reuses the normal printout with Cancelada raised, so an override of ImprimirDANFE has to read
// that flag while it runs. The flag is lowered on both exits.
void TDFeDANFeReport::ImprimirDANFECancelado(const nfe::TNFe* ANFe) {
  Cancelada = true;
  try {
    ImprimirDANFE(ANFe);
  } catch (...) {
    // An exception must not leave the flag up, or the next ordinary printout would come out as
    // cancelled. The rethrow keeps the original error for the caller.
    Cancelada = false;
    throw;
  }
  Cancelada = false;
}
void TDFeDANFeReport::ImprimirDANFEResumido(const nfe::TNFe*) { NaoImplementado("ImprimirDANFEResumido"); }
void TDFeDANFeReport::ImprimirDANFEPDF(const nfe::TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TDFeDANFeReport::ImprimirDANFEPDF(std::ostream*, const nfe::TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TDFeDANFeReport::ImprimirDANFEResumidoPDF(const nfe::TNFe*) { NaoImplementado("ImprimirDANFEResumidoPDF"); }
void TDFeDANFeReport::ImprimirDANFEResumidoPDF(std::ostream*, const nfe::TNFe*) {
  NaoImplementado("ImprimirDANFEResumidoPDF");
}
void TDFeDANFeReport::ImprimirEVENTO(const nfe::TNFe*) { NaoImplementado("ImprimirEVENTO"); }
void TDFeDANFeReport::ImprimirEVENTOPDF(const nfe::TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TDFeDANFeReport::ImprimirEVENTOPDF(std::ostream*, const nfe::TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TDFeDANFeReport::ImprimirINUTILIZACAO(const nfe::TNFe*) { NaoImplementado("ImprimirINUTILIZACAO"); }
void TDFeDANFeReport::ImprimirINUTILIZACAOPDF(const nfe::TNFe*) { NaoImplementado("ImprimirINUTILIZACAOPDF"); }
void TDFeDANFeReport::ImprimirINUTILIZACAOPDF(std::ostream*, const nfe::TNFe*) {
  NaoImplementado("ImprimirINUTILIZACAOPDF");
}

// A note passed in is returned alone and needs no linked component; the component is checked only
// when ANFe is null. A component without notes gives an empty list, not an error. The pointers are
// borrowed, so the notes must stay alive and in place while the list is in use.
std::vector<const nfe::TNFe*> TDFeDANFeReport::NotasParaImprimir(const nfe::TNFe* ANFe) const {
  if (ANFe) return {ANFe};
  std::vector<const nfe::TNFe*> r;
  if (!motorNFe_) throw ENFeException("Componente MotorNFe não atribuído");
  for (int i = 0; i < motorNFe_->NotasCount(); ++i) r.push_back(&motorNFe_->Nota(i));
  return r;
}

std::string TDFeDANFeReport::GetSeparadorPathPDF(const std::string& aPath) const {
  // Without a note there is nothing to derive a subfolder from, so the path goes back unchanged.
  // The zero count must leave here because the clamp below would otherwise get an upper bound of
  // -1, under its lower bound.
  if (!motorNFe_ || motorNFe_->NotasCount() == 0) return aPath;
  // An index out of range falls back to the nearest note: with 3 notes, 9 becomes 2 and -1 becomes
  // 0.
  const int i = std::clamp(IndexImpressaoIndividual, 0, motorNFe_->NotasCount() - 1);
  const nfe::TNFe& n = motorNFe_->Nota(i);
  std::string modelo = n.Ide.modelo == 55 ? "NFe" : n.Ide.modelo == 65 ? "NFCe" : motorNFe_->GetNomeModeloDFe();
  return motorNFe_->PathPDFSeparado(aPath, n, modelo);
}

std::string TDFeDANFeReport::SeparadorDetalhamentos() const { return QuebraLinhaEmDetalhamentos ? "\r\n" : " - "; }

// The EAN wins only when the option is on and the trimmed text is neither empty nor the literal
// "SEM GTIN"; otherwise the product code is shown.
std::string TDFeDANFeReport::ManterCodigo(const std::string& scEAN, const std::string& scProd) const {
  const std::string ean = std::string(qv::text::Apara(scEAN));
  if (ImprimeCodigoEan && !ean.empty() && ean != "SEM GTIN") return ean;
  return std::string(qv::text::Apara(scProd));
}

std::string TDFeDANFeReport::ManterNomeImpresso(const std::string& sXNome, const std::string& sXFant) const {
  return ImprimeNomeFantasia && !sXFant.empty() ? sXFant : sXNome;
}

std::string TDFeDANFeReport::ManterUnidades(const std::string& sUCom, const std::string& sUTrib) const {
  std::string r = std::string(qv::text::Apara(sUCom));
  // The second line appears only when the taxable unit has text, so an empty one leaves no blank
  // line in the cell.
  if (!qv::text::Apara(sUTrib).empty()) r += "\r\n" + std::string(qv::text::Apara(sUTrib));
  return r;
}

std::string TDFeDANFeReport::ManterQuantidades(double dQCom, double dQTrib) const {
  std::string r = FormatarQuantidade(dQCom, true);
  // The taxable quantity gets its own line only above zero: 10 and 0 give a single line, 10 and 5
  // give two. Decimals are forced, so whole quantities keep them.
  if (dQTrib > 0) r += "\r\n" + FormatarQuantidade(dQTrib, true);
  return r;
}

std::string TDFeDANFeReport::ManterValoresUnitarios(double dVCom, double dVTrib) const {
  std::string r = FormatarValorUnitario(dVCom);
  if (dVTrib > 0) r += "\r\n" + FormatarValorUnitario(dVTrib);
  return r;
}

// The separator is added only when complementary text exists to follow it. A text already ending
// in ";" gets nothing more, which avoids a doubled mark.
std::string TDFeDANFeReport::ManterInfAdFisco(const nfe::TNFe& n) const {
  std::string r = n.InfAdic.infAdFisco;
  if (r.empty()) return r;
  if (!n.InfAdic.infCpl.empty() && r.back() != ';') r += "; ";
  return r;
}

// Length alone decides: 14 characters are formatted as a CNPJ, any other non-empty length as a
// CPF.
std::string TDFeDANFeReport::TrataDocumento(const std::string& s) const {
  if (s.empty()) return "";
  return s.size() == 14 ? " CNPJ: " + FormatarCNPJ(s) : " CPF: " + FormatarCPF(s);
}

std::string TDFeDANFeReport::ManterinfAdProd(const nfe::TNFe& n, int i) const {
  // With the other two settings of ExibeInforAdicProduto the text stays out of the description.
  if (ExibeInforAdicProduto != infDescricao || !ItemValido(n, i)) return "";
  // Each ";" becomes the detail separator, and a non-empty result also starts with one so it can
  // follow the description directly. With line breaks off, "Lote 1;Val 2" becomes " - Lote 1 - Val
  // 2".
  std::string r = SubstituirTodos(std::string(qv::text::Apara(n.Det[i].infAdProd)), ";", SeparadorDetalhamentos());
  if (!r.empty()) r = SeparadorDetalhamentos() + r;
  return r;
}

std::string TDFeDANFeReport::ManterXPedNItemPed(const nfe::TNFe& n, int i) const {
  if (!ImprimeXPedNItemPed || !ItemValido(n, i)) return "";
  const auto& p = n.Det[i].Prod;
  // One filled field is enough to print both labels; the text is dropped only when both are empty.
  if (p.xPed.empty() && p.nItemPed.empty()) return "";
  return SeparadorDetalhamentos() + "N.Pedido = " + p.xPed + "  N.Item = " + p.nItemPed;
}

// The appended parts bring their own leading separator or are empty, so plain concatenation leaves
// no stray separator after the product name.
std::string TDFeDANFeReport::ManterXProd(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i)) return "";
  return n.Det[i].Prod.xProd + ManterinfAdProd(n, i) + ManterXPedNItemPed(n, i);
}

std::string TDFeDANFeReport::ManterInfCompl(const nfe::TNFe& n) const { return n.InfAdic.infCpl; }

std::string TDFeDANFeReport::ManterInfContr(const nfe::TNFe& n) const {
  const auto& obs = n.InfAdic.obsCont;
  if (!ImprimeInfContr || obs.Count() == 0) return "";
  std::string r;
  for (int i = 0; i < obs.Count(); ++i) {
    r += obs[i].xCampo + ": " + obs[i].xTexto;
    // Entries are joined by ";" and the whole ends in "; ", ready for more text: two entries give
    // "A: x;B: y; ".
    if (i < obs.Count() - 1) r += ";";
  }
  return r + "; ";
}

std::string TDFeDANFeReport::ManterObsFisco(const nfe::TNFe& n) const {
  const auto& obs = n.InfAdic.obsFisco;
  if (obs.Count() == 0) return "";
  std::string r;
  for (int i = 0; i < obs.Count(); ++i) {
    r += obs[i].xCampo + ": " + obs[i].xTexto;
    if (i < obs.Count() - 1) r += ";";
  }
  return r + "; ";
}

std::string TDFeDANFeReport::ManterProcreferenciado(const nfe::TNFe& n) const {
  const auto& pr = n.InfAdic.procRef;
  if (pr.Count() == 0) return "";
  std::string r;
  for (int i = 0; i < pr.Count(); ++i) {
    r += "PROCESSO OU ATO CONCESSÓRIO Nº: " + pr[i].nProc + " - ORIGEM: " + dfeConversao::indProcToDescrStr(pr[i].indProc);
    if (i < pr.Count() - 1) r += ";";
  }
  return r + "; ";
}

// With the option on, 100.00 less a 10.00 discount shows 90.00; with it off, the gross 100.00 is
// shown.
std::string TDFeDANFeReport::ManterVprod(double dVProd, double dvDesc) const {
  return FormatarValor(ImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

std::string TDFeDANFeReport::ManterCst(dfeConversao::TpcnCRT dCRT, dfeConversao::TpcnCSOSNIcms dCSOSN,
                                           dfeConversao::TpcnCSTIcms dCST) const {
  using namespace dfeConversao;
  // The CSOSN is used only under a CRT that CRTSimples accepts, and even there these four CST
  // values take precedence and print as CST.
  if (!CRTSimples(dCRT) || dCST == cst02 || dCST == cst15 || dCST == cst53 || dCST == cst61)
    return CSTICMSToStr(dCST);
  return CSOSNIcmsToStr(dCSOSN);
}

// With the option off, a formatted zero is shown, not an empty text.
std::string TDFeDANFeReport::ManterdvTotTrib(double v) const { return FormatarValor(ExibeTotalTributosItem ? v : 0); }

// Starts from the gross product value, subtracts the discount and adds the charges chosen in t.
// With all four kinds, 100 gross, 10 discount, 5 other, 6 freight and 2 insurance give 100 - 10 +
// 5 + 8 = 103.
double TDFeDANFeReport::CalcularValorLiquidoItem(const nfe::TNFe& n, int i, const TValoresLiquido& t) const {
  if (!ItemValido(n, i)) return 0;
  const auto& p = n.Det[i].Prod;
  double f = 0, d = 0, o = 0;
  if (t.count(TVLFrete) || t.count(TVLSeguros)) f = p.vFrete.ToDouble() + p.vSeg.ToDouble();
  if (t.count(TVLDesconto)) d = CalcularValorDescontoItem(n, i);
  if (t.count(TVLOutros)) o = p.vOutro.ToDouble();
  return p.vProd.ToDouble() - d + o + f;
}

double TDFeDANFeReport::CalcularValorLiquidoItem(const nfe::TNFe& n, int i) const {
  return CalcularValorLiquidoItem(n, i, {TVLFrete, TVLDesconto, TVLOutros, TVLSeguros});
}

// Also feeds the net item value, so turning on the ICMS relief option lowers that value as well as
// raising the discount shown.
double TDFeDANFeReport::CalcularValorDescontoItem(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i)) return 0;
  double d = n.Det[i].Prod.vDesc.ToDouble();
  if (ExibeICMSDesoneradoComoDesconto) d += n.Det[i].Imposto.ICMS.vICMSDeson.ToDouble();
  return d;
}

// Reads the note's own totals and does not add up the items.
double TDFeDANFeReport::CalcularValorDescontoTotal(const nfe::TNFe& n) const {
  double d = n.Total.ICMSTot.vDesc.ToDouble();
  if (ExibeICMSDesoneradoComoDesconto) d += n.Total.ICMSTot.vICMSDeson.ToDouble();
  return d;
}

}  // namespace printouts
