#include "engines/printouts/NFeDANFEClass.h"

#include "engines/core/DFeUtil.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/printouts/Formatacao.h"

namespace printouts {

using namespace dfeConversaoNFe;

TNFeDANFEClass::TNFeDANFEClass()
    : DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab},
      DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC},
      DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr},
      DetCombustiveis{dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE},
      DetRastros{dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg} {}

void TNFeDANFEClass::SetTributosPercentual(TpcnPercentualTributos v) {
  tributosPercentual_ = v;
  if (v != ptPersonalizado) tributosPercentualPersonalizado_ = 0;
}

void TNFeDANFEClass::SetTributosPercentualPersonalizado(double v) {
  tributosPercentualPersonalizado_ = tributosPercentual_ == ptPersonalizado ? v : 0;
}

std::string TNFeDANFEClass::ManterinfAdProd(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i)) return "";
  std::string r = TDFeDANFeReport::ManterinfAdProd(n, i) + ManterValAprox(n, i);
  if (ImprimeDetalhamentoEspecifico)
    r += ManterVeiculos(n, i) + ManterMedicamentos(n, i) + ManterRastro(n, i) + ManterArma(n, i) + ManterCombustivel(n, i);
  return r;
}

std::string TNFeDANFEClass::ManterValAprox(const nfe::TNFe& n, int i) const {
  if (!ExibeTotalTributosItem || !ItemValido(n, i)) return "";
  const auto& d = n.Det[i];
  const double trib = d.Imposto.vTotTrib.ToDouble();
  if (trib == 0) return "";
  std::string r = SeparadorDetalhamentos() + "Val Aprox Tributos: " + FormatarValor(trib);
  double base = d.Prod.vProd.ToDouble();
  if (TributosPercentual() == ptValorNF)
    base += d.Prod.vFrete.ToDouble() + d.Prod.vOutro.ToDouble() + d.Prod.vSeg.ToDouble() + d.Imposto.IPI.vIPI.ToDouble() +
            d.Imposto.ICMS.vICMSST.ToDouble();
  if (base != 0) r += " (" + FormatarValor(trib * 100 / base) + "%)";
  return r;
}

std::string TNFeDANFEClass::ManterVeiculos(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i)) return "";
  const auto& v = n.Det[i].Prod.veicProd;
  if (v.chassi.empty()) return "";
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  auto add = [&](TDetVeiculo m, const std::string& rotulo, const std::string& valor) {
    if (DetVeiculos.count(m)) r += rotulo + valor + sep;
  };
  add(dv_tpOp, "TIPO DA OPERAÇÃO: ", TipoOperacaoToDescricao(v.tpOP));
  add(dv_chassi, "CHASSI: ", v.chassi);
  add(dv_cCor, "CÓDIGO DA COR: ", v.cCor);
  add(dv_xCor, "NOME DA COR: ", v.xCor);
  add(dv_pot, "POTÊNCIA DO MOTOR: ", v.pot);
  add(dv_cilin, "CILINDRADAS: ", v.Cilin);
  add(dv_pesoL, "PESO LÍQUIDO: ", v.pesoL);
  add(dv_pesoB, "PESO BRUTO: ", v.pesoB);
  add(dv_nSerie, "NÚMERO DE SÉRIE: ", v.nSerie);
  add(dv_tpComb, "COMBUSTÍVEL: ", CombustivelToDescricao(v.tpComb));
  add(dv_nMotor, "NÚMERO DO MOTOR: ", v.nMotor);
  add(dv_CMT, "CAP. MÁX. TRAÇÃO: ", v.CMT);
  add(dv_dist, "DISTÂNCIA ENTRE EIXOS: ", v.dist);
  add(dv_anoMod, "ANO DO MODELO: ", std::to_string(v.anoMod));
  add(dv_anoFab, "ANO DE FABRICAÇÃO: ", std::to_string(v.anoFab));
  add(dv_tpPint, "TIPO DE PINTURA: ", v.tpPint);
  add(dv_tpVeic, "TIPO DE VEÍCULO: ", TipoVeiculoToDescricao(v.tpVeic));
  add(dv_espVeic, "ESPÉCIE DO VEÍCULO: ", EspecieVeiculoToDescricao(v.espVeic));
  add(dv_VIN, "VIN (CHASSI): ", VinToDescricao(v.VIN));
  add(dv_condVeic, "CONDIÇÃO DO VEÍCULO: ", CondicaoVeiculoToDescricao(v.condVeic));
  add(dv_cMod, "CÓDIGO MARCA MODELO: ", v.cMod);
  add(dv_cCorDENATRAN, "CÓDIGO COR DENATRAN: ", CorVeiculoToDescricao(v.cCorDENATRAN));
  add(dv_lota, "CAPACIDADE MÁXIMA DE LOTAÇÃO: ", std::to_string(v.lota));
  add(dv_tpRest, "RESTRIÇÃO: ", RestricaoVeiculoToDescricao(v.tpRest));
  return r;
}

std::string TNFeDANFEClass::ManterMedicamentos(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i)) return "";
  const auto& med = n.Det[i].Prod.med;
  if (med.Count() == 0) return "";
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  for (int k = 0; k < med.Count(); ++k) {
    const auto& m = med[k];
    if (n.infNFe.Versao >= 4.00 - 1e-9) {
      r += "C.P. ANVISA " + m.cProdANVISA + sep;
    } else {
      if (DetMedicamentos.count(dm_nLote)) r += "LOTE: " + m.nLote + sep;
      if (DetMedicamentos.count(dm_qLote)) r += "QTD: " + FormatarFloat(MascaraDecimais(3), m.qLote.ToDouble()) + sep;
      if (DetMedicamentos.count(dm_dFab)) r += "FAB: " + FormatarData(m.dFab) + sep;
      if (DetMedicamentos.count(dm_dVal)) r += "VAL: " + FormatarData(m.dVal) + sep;
    }
    if (DetMedicamentos.count(dm_vPMC) && m.vPMC.ToDouble() > 0) r += "PMC: R$" + FormatarValor(m.vPMC.ToDouble()) + sep;
  }
  return r;
}

std::string TNFeDANFEClass::ManterArma(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i)) return "";
  const auto& arma = n.Det[i].Prod.arma;
  if (arma.Count() == 0) return "";
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  for (int k = 0; k < arma.Count(); ++k) {
    const auto& a = arma[k];
    if (DetArmamentos.count(da_tpArma)) r += "TIPO DE ARMA: " + TipoArmaToDescricao(a.tpArma) + sep;
    if (DetArmamentos.count(da_nSerie)) r += "No. SÉRIE ARMA: " + a.nSerie + sep;
    if (DetArmamentos.count(da_nCano)) r += "No. SÉRIE CANO: " + a.nCano + sep;
    if (DetArmamentos.count(da_descr)) r += "DESCRIÇÃO ARMA: " + a.descr + sep;
  }
  return r;
}

std::string TNFeDANFEClass::ManterCombustivel(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i)) return "";
  const auto& c = n.Det[i].Prod.comb;
  if (c.cProdANP <= 0) return "";
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  auto tem = [&](TDetCombustivel m) { return DetCombustiveis.count(m) != 0; };
  if (tem(dc_cProdANP)) r += "CÓD. PRODUTO ANP: " + std::to_string(c.cProdANP) + sep;
  if (tem(dc_CODIF) && !c.CODIF.empty()) r += "AUTORIZAÇÃO/CODIF: " + c.CODIF + sep;
  if (tem(dc_qTemp) && c.qTemp.ToDouble() > 0)
    r += "QTD. FATURADA TEMP. AMBIENTE: " + FormatarFloat(MascaraDecimais(4), c.qTemp.ToDouble()) + sep;
  if (tem(dc_UFCons)) r += "UF DE CONSUMO: " + c.UFcons + sep;
  if (c.CIDE.qBCProd.ToDouble() > 0) {
    if (tem(dc_qBCProd)) r += "BASE DE CÁLCULO CIDE: " + FormatarFloat(MascaraDecimais(4), c.CIDE.qBCProd.ToDouble()) + sep;
    if (tem(dc_vAliqProd)) r += "ALÍQUOTA CIDE: " + FormatarFloat(MascaraDecimais(4), c.CIDE.vAliqProd.ToDouble()) + sep;
    if (tem(dc_vCIDE)) r += "VALOR CIDE: " + FormatarValor(c.CIDE.vCIDE.ToDouble()) + sep;
  }
  const auto& e = c.encerrante;
  if (e.nBico > 0) {
    r += "ENCERRANTE" + sep;
    r += "BICO: " + std::to_string(e.nBico) + sep;
    if (e.nBomba > 0) r += "BOMBA: " + std::to_string(e.nBomba) + sep;
    r += "TANQUE: " + std::to_string(e.nTanque) + sep;
    r += "NO INÍCIO: " + FormatarFloat(MascaraDecimais(3), e.vEncIni.ToDouble()) + sep;
    r += "NO FINAL: " + FormatarFloat(MascaraDecimais(3), e.vEncFin.ToDouble()) + sep;
  }
  return r;
}

std::string TNFeDANFEClass::ManterRastro(const nfe::TNFe& n, int i) const {
  if (!ItemValido(n, i) || DetRastros.empty()) return "";
  const auto& rastro = n.Det[i].Prod.rastro;
  if (rastro.Count() == 0) return "";
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  for (int k = 0; k < rastro.Count(); ++k) {
    const auto& x = rastro[k];
    if (DetRastros.count(dr_nLote)) r += "LOTE: " + x.nLote + sep;
    if (DetRastros.count(dr_qLote)) r += "QTD: " + FormatarValor(x.qLote.ToDouble()) + sep;
    if (DetRastros.count(dr_dFab)) r += "FAB: " + FormatarData(x.dFab) + sep;
    if (DetRastros.count(dr_dVal)) r += "VAL: " + FormatarData(x.dVal) + sep;
    if (DetRastros.count(dr_cAgreg) && !x.cAgreg.empty()) r += "C.AGREGAÇÃO: " + x.cAgreg + sep;
  }
  return r;
}

double TNFeDANFEClass::ManterVDesc(double dQCom, double dVUnCom, double dvDesc) const {
  if (!ImprimeDescPorPercentual) return dvDesc;
  if (dvDesc > 0 && dVUnCom > 0 && dQCom > 0) return dvDesc * 100 / (dVUnCom * dQCom);
  return 0;
}

bool TNFeDANFEClass::ManterColunaDesconto(double Value) const {
  switch (ImprimeDescAcrescItem) {
    case idaiSempre: return true;
    case idaiNunca: return false;
    default: return Value > 0;
  }
}

double TNFeDANFEClass::ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const {
  switch (TributosPercentual()) {
    case ptValorProdutos: return dVProd > 0 ? dVTotTrib * 100 / dVProd : 0;
    case ptValorNF: return dVNF > 0 ? dVTotTrib * 100 / dVNF : 0;
    default: return TributosPercentualPersonalizado();
  }
}

std::string TNFeDANFEClass::ManterProtocolo(const nfe::TNFe& n) const {
  const auto tp = n.Ide.tpEmis;
  if ((tp != teContingencia && tp != teFSDA) || n.procNFe().cStat != 100) return "";
  return "PROTOCOLO DE AUTORIZAÇÃO DE USO: " + n.procNFe().nProt + " " + FormatarDataHora(n.procNFe().dhRecbto) + ";";
}

std::string TNFeDANFEClass::ManterSuframa(const nfe::TNFe& n) const {
  if (n.Dest.ISUF.empty() || !ExibeDadosInscricaoSuframa) return "";
  return "INSCRIÇÃO SUFRAMA: " + n.Dest.ISUF + ";";
}

std::string TNFeDANFEClass::ManterPagamentos(const nfe::TNFe& n) const {
  if (ExibeCampoDePagamento != eipAdicionais || n.pag.Count() == 0) return "";
  std::string r;
  for (int i = 0; i < n.pag.Count(); ++i) {
    const auto& p = n.pag[i];
    r += (i == 0 ? "Pagamento(s): (" : ", ") + FormaPagamentoToDescricao(p.tPag, p.xPag) + " R$" + FormatarValor(p.vPag.ToDouble());
  }
  return r + ")" + SeparadorDetalhamentos();
}

namespace detail_danfe_class {
void AdicionarReferencia(std::string& texto, const std::string& titulo, const std::string& valor) {
  if (texto.empty()) texto = titulo;
  else if (texto.find(titulo) != std::string::npos) texto += ", ";
  else texto += ", " + titulo;
  texto += "(" + valor + ")";
}
}  // namespace detail_danfe_class

std::string TNFeDANFEClass::ManterDocreferenciados(const nfe::TNFe& n) const {
  if (!ExibeDadosDocReferenciados || n.Ide.NFref.Count() == 0) return "";
  using detail_danfe_class::AdicionarReferencia;
  std::string r;
  for (int i = 0; i < n.Ide.NFref.Count(); ++i) {
    const auto& ref = n.Ide.NFref[i];
    if (!ref.refNFe.empty()) {
      const std::string mod = ref.refNFe.size() >= 22 ? ref.refNFe.substr(20, 2) : "";
      AdicionarReferencia(r, mod == "65" ? "NFCe Ref.:" : mod == "59" ? "CFe-SAT Ref.:" : "NFe Ref.:",
                          FormatarChave(ref.refNFe));
    }
    if (!ref.refCTe.empty()) AdicionarReferencia(r, "CTe Ref.:", FormatarChave(ref.refCTe));
    if (ref.RefECF.modelo != ECFModRefVazio)
      AdicionarReferencia(r, "ECF Ref.:", "modelo: " + ECFModRefToStr(ref.RefECF.modelo) + " ECF: " + ref.RefECF.nECF +
                                             " COO: " + ref.RefECF.nCOO);
    if (!ref.RefNF.CNPJ.empty())
      AdicionarReferencia(r, "NF Ref.:", "série: " + std::to_string(ref.RefNF.serie) + " número: " +
                                            std::to_string(ref.RefNF.nNF) + " emit: " + FormatarCNPJouCPF(ref.RefNF.CNPJ) +
                                            " modelo: " + std::to_string(ref.RefNF.modelo));
    if (ref.RefNFP.nNF > 0)
      AdicionarReferencia(r, "NFP Ref.:", "série: " + std::to_string(ref.RefNFP.serie) + " número: " +
                                             std::to_string(ref.RefNFP.nNF) + " modelo: " + ref.RefNFP.modelo +
                                             " emit: " + FormatarCNPJouCPF(ref.RefNFP.CNPJCPF) + " IE: " + ref.RefNFP.IE +
                                             " UF: " + CUFtoUF(ref.RefNFP.cUF));
  }
  if (!r.empty()) r += SeparadorDetalhamentos();
  return r;
}

std::string TNFeDANFEClass::ManterContingencia(const nfe::TNFe& n) const {
  switch (n.Ide.tpEmis) {
    case teNormal: return "";
    case teDPEC:
      return std::string("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;") +
             "DATA/HORA INÍCIO: " + (n.Ide.dhCont == 0 ? std::string(" ") : FormatarDataHora(n.Ide.dhCont)) + ";" +
             "MOTIVO CONTINGÊNCIA: " + (n.Ide.xJust.empty() ? std::string(" ") : n.Ide.xJust) + ";";
    default: return "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;";
  }
}

std::string TNFeDANFEClass::ManterInformacoesDadosAdicionais(const nfe::TNFe& n) const {
  std::string r = ManterProtocolo(n) + ManterSuframa(n) + ManterPagamentos(n) + ManterDocreferenciados(n) +
                  ManterInfAdFisco(n) + ManterObsFisco(n) + ManterProcreferenciado(n) + ManterInfContr(n) +
                  ManterInfCompl(n) + ManterContingencia(n);
  return SubstituirTodos(r, ";", "\r\n");
}

}  // namespace printouts
