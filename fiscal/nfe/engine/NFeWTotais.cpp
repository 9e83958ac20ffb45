// Document-level groups after the items: totals, transport, billing, payment, intermediary,
// additional information, export, purchase, sugar cane and technical responsible.
#include "fiscal/engine/DFeUtil.h"
#include "fiscal/engine/DFeVariant.h"
#include "fiscal/engine/Gerador.h"
#include "fiscal/nfe/engine/NFe.h"
#include "fiscal/nfe/engine/NFeW.h"
#include "fiscal/nfe/engine/NFeWUtil.h"

namespace nfe {

void TNFeW::GerarTotal() {
  const TICMSTot& t = FNFe.Total.ICMSTot;
  Grupo("total", "W01");
  Grupo("ICMSTot", "W02");
  Valor("W03", "vBC", t.vBC, 1, "Base de Cálculo do ICMS");
  Valor("W04", "vICMS", t.vICMS, 1, "Valor Total do ICMS");
  if (V(3.10)) {
    Valor("W04a", "vICMSDeson", t.vICMSDeson, 1, "Valor Total do ICMS desonerado");
    Valor("W04c", "vFCPUFDest", t.vFCPUFDest, 0, "Valor total do ICMS relativo ao FCP da UF de destino");
    Valor("W04e", "vICMSUFDest", t.vICMSUFDest, 0, "Valor total do ICMS de partilha para a UF do destinatário");
    Valor("W04g", "vICMSUFRemet", t.vICMSUFRemet, 0, "Valor total do ICMS de partilha para a UF do remetente");
  }
  if (V(4.00)) Valor("W04h", "vFCP", t.vFCP, 1, "Valor Total do FCP");
  Valor("W05", "vBCST", t.vBCST, 1, "Base de Cálculo do ICMS ST");
  Valor("W06", "vST", t.vST, 1, "Valor Total do ICMS ST");
  if (V(4.00)) {
    Valor("W06a", "vFCPST", t.vFCPST, 1, "Valor Total do FCP retido por substituição tributária");
    Valor("W06b", "vFCPSTRet", t.vFCPSTRet, 1, "Valor Total do FCP retido anteriormente por substituição tributária");
    Valor("W06c", "qBCMono", t.qBCMono, 0, "Quantidade tributada do ICMS monofásico próprio");
    Valor("W06d", "vICMSMono", t.vICMSMono, 0, "Valor total do ICMS monofásico próprio");
    Valor("W06e", "qBCMonoReten", t.qBCMonoReten, 0, "Quantidade tributada do ICMS monofásico sujeito a retenção");
    Valor("W06f", "vICMSMonoReten", t.vICMSMonoReten, 0, "Valor total do ICMS monofásico sujeito a retenção");
    Valor("W06g", "qBCMonoRet", t.qBCMonoRet, 0, "Quantidade tributada do ICMS monofásico retido anteriormente");
    Valor("W06h", "vICMSMonoRet", t.vICMSMonoRet, 0, "Valor total do ICMS monofásico retido anteriormente");
  }
  Valor("W07", "vProd", t.vProd, 1, "Valor Total dos produtos e serviços");
  Valor("W08", "vFrete", t.vFrete, 1, "Valor Total do Frete");
  Valor("W09", "vSeg", t.vSeg, 1, "Valor Total do Seguro");
  Valor("W10", "vDesc", t.vDesc, 1, "Valor Total do Desconto");
  Valor("W11", "vII", t.vII, 1, "Valor Total do II");
  Valor("W12", "vIPI", t.vIPI, 1, "Valor Total do IPI");
  if (V(4.00)) Valor("W12a", "vIPIDevol", t.vIPIDevol, 1, "Valor Total do IPI devolvido");
  Valor("W13", "vPIS", t.vPIS, 1, "Valor do PIS");
  Valor("W14", "vCOFINS", t.vCOFINS, 1, "Valor do COFINS");
  Valor("W15", "vOutro", t.vOutro, 1, "Outras Despesas acessórias");
  Valor("W16", "vNF", t.vNF, 1, "Valor Total da NF-e");
  Valor("W16a", "vTotTrib", t.vTotTrib, 0, "Valor aproximado total de tributos");
  Grupo("/ICMSTot");

  const TISSQNtot& s = FNFe.Total.ISSQNtot;
  if (s.vServ > 0 || s.vBC > 0 || s.vISS > 0 || s.vPIS > 0 || s.vCOFINS > 0) {
    Grupo("ISSQNtot", "W17");
    Valor("W18", "vServ", s.vServ, 0, "Valor Total dos Serviços sob não-incidência ou não tributados pelo ICMS");
    Valor("W19", "vBC", s.vBC, 0, "Base de Cálculo do ISS");
    Valor("W20", "vISS", s.vISS, 0, "Valor Total do ISS");
    Valor("W21", "vPIS", s.vPIS, 0, "Valor do PIS sobre serviços");
    Valor("W22", "vCOFINS", s.vCOFINS, 0, "Valor do COFINS sobre serviços");
    if (V(3.10)) {
      Campo(TpcnTipoCampo::tcDat, "W22a", "dCompet", 10, 10, 1, dfe::Data(s.dCompet), "Data da prestação do serviço");
      Valor("W22b", "vDeducao", s.vDeducao, 0, "Valor total dedução para redução da Base de Cálculo");
      Valor("W22c", "vOutro", s.vOutro, 0, "Valor total outras retenções");
      Valor("W22d", "vDescIncond", s.vDescIncond, 0, "Valor total desconto incondicionado");
      Valor("W22e", "vDescCond", s.vDescCond, 0, "Valor total desconto condicionado");
      Valor("W22f", "vISSRet", s.vISSRet, 0, "Valor total retenção ISS");
      if (s.cRegTrib != TpcnRegTribISSQN::RTISSNenhum)
        Campo(TpcnTipoCampo::tcStr, "W22g", "cRegTrib", 1, 1, 0, RegTribISSQNToStr(s.cRegTrib), "Código do Regime Especial de Tributação");
    }
    Grupo("/ISSQNtot");
  }

  const TretTrib& r = FNFe.Total.retTrib;
  if (r.vRetPIS > 0 || r.vRetCOFINS > 0 || r.vRetCSLL > 0 || r.vBCIRRF > 0 || r.vIRRF > 0 || r.vBCRetPrev > 0 ||
      r.vRetPrev > 0) {
    Grupo("retTrib", "W23");
    Valor("W24", "vRetPIS", r.vRetPIS, 0, "Valor Retido de PIS");
    Valor("W25", "vRetCOFINS", r.vRetCOFINS, 0, "Valor Retido de COFINS");
    Valor("W26", "vRetCSLL", r.vRetCSLL, 0, "Valor Retido de CSLL");
    Valor("W27", "vBCIRRF", r.vBCIRRF, 0, "Base de Cálculo do IRRF");
    Valor("W28", "vIRRF", r.vIRRF, 0, "Valor Retido do IRRF");
    Valor("W29", "vBCRetPrev", r.vBCRetPrev, 0, "Base de Cálculo da Retenção da Previdência Social");
    Valor("W30", "vRetPrev", r.vRetPrev, 0, "Valor da Retenção da Previdência Social");
    Grupo("/retTrib");
  }
  Grupo("/total");
}

void TNFeW::GerarTransp() {
  const TTransp& t = FNFe.Transp;
  Grupo("transp", "X01");
  Campo(TpcnTipoCampo::tcStr, "X02", "modFrete", 1, 1, 1, ModalidadeFreteToStr(t.modFrete), "Modalidade do frete");

  const TTransporta& tr = t.Transporta;
  if (!Trim(tr.CNPJCPF).empty() || !Trim(tr.xNome).empty() || !Trim(tr.IE).empty() || !Trim(tr.xEnder).empty() ||
      !Trim(tr.xMun).empty() || !Trim(tr.UF).empty()) {
    Grupo("transporta", "X03");
    if (!Trim(tr.CNPJCPF).empty()) FGerador->wCampoCNPJCPF("X04", "X05", tr.CNPJCPF, true, true);
    Campo(TpcnTipoCampo::tcStr, "X06", "xNome", 1, 60, 0, tr.xNome, "Razão Social ou nome");
    const std::string ie = Trim(tr.IE) == "ISENTO" ? std::string("ISENTO") : SomenteDigitos(tr.IE);
    Campo(TpcnTipoCampo::tcStr, "X07", "IE", 2, 14, 0, ie, "Inscrição Estadual do Transportador");
    Campo(TpcnTipoCampo::tcStr, "X08", "xEnder", 1, 60, 0, tr.xEnder, "Endereço Completo");
    Campo(TpcnTipoCampo::tcStr, "X09", "xMun", 1, 60, 0, tr.xMun, "Nome do município");
    if (!Trim(tr.UF).empty()) {
      Campo(TpcnTipoCampo::tcStr, "X10", "UF", 1, 2, 0, tr.UF, "Sigla da UF");
      if (!ValidarUF(tr.UF)) Alerta("X10", "UF", "Sigla da UF", kMsgInvalido);
    }
    Grupo("/transporta");
  }

  const TretTransp& rt = t.retTransp;
  if (rt.vServ > 0 || rt.vBCRet > 0 || rt.pICMSRet > 0 || rt.vICMSRet > 0 || !Trim(rt.CFOP).empty() ||
      rt.cMunFG >= 1) {
    Grupo("retTransp", "X11");
    Valor("X12", "vServ", rt.vServ, 1, "Valor do Serviço");
    Valor("X13", "vBCRet", rt.vBCRet, 1, "BC da Retenção do ICMS");
    Dec(TpcnTipoCampo::tcDe2, "X14", "pICMSRet", 1, 5, 1, rt.pICMSRet, "Alíquota da Retenção");
    Valor("X15", "vICMSRet", rt.vICMSRet, 1, "Valor do ICMS Retido");
    Campo(TpcnTipoCampo::tcEsp, "X16", "CFOP", 4, 4, 1, SomenteDigitos(rt.CFOP), "CFOP");
    Campo(TpcnTipoCampo::tcStr, "X17", "cMunFG", 7, 7, 1, std::to_string(rt.cMunFG), "Código do município de ocorrência do fato gerador do ICMS do transporte");
    if (!ValidarMunicipio(rt.cMunFG)) Alerta("X17", "cMunFG", "Código do Município FG", kMsgInvalido);
    Grupo("/retTransp");
  }

  const auto veiculo = [this](const char* grupo, const char* idGrupo, const char* idUF, const std::string& placa,
                              const std::string& uf, const std::string& rntc) {
    Grupo(grupo, idGrupo);
    Campo(TpcnTipoCampo::tcStr, "X19", "placa", 6, 7, 1, placa, "Placa do Veículo");
    Campo(TpcnTipoCampo::tcStr, idUF, "UF", 2, 2, 0, uf, "Sigla da UF");
    if (!Trim(uf).empty() && !ValidarUF(uf)) Alerta(idUF, "UF", "Sigla da UF", kMsgInvalido);
    Campo(TpcnTipoCampo::tcStr, "X21", "RNTC", 1, 20, 0, rntc, "Registro Nacional de Transportador de Carga (ANTT)");
    Grupo(std::string("/") + grupo);
  };
  const TveicTransp& vt = t.veicTransp;
  if (!Trim(vt.placa).empty() || !Trim(vt.UF).empty() || !Trim(vt.RNTC).empty())
    veiculo("veicTransp", "X18", "X20", vt.placa, vt.UF, vt.RNTC);
  if (t.Reboque.Count() > 5) AlertaOcorrencias("X22", "reboque", "Reboque", 5);
  for (int n = 0; n < t.Reboque.Count(); ++n)
    veiculo("reboque", "X22", "X24", t.Reboque[n].placa, t.Reboque[n].UF, t.Reboque[n].RNTC);
  SetIDNivel("X01");
  Campo(TpcnTipoCampo::tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão");
  Campo(TpcnTipoCampo::tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa");

  for (int n = 0; n < t.Vol.Count(); ++n) {
    const TVolCollectionItem& v = t.Vol[n];
    Grupo("vol", "X26");
    Campo(TpcnTipoCampo::tcInt, "X27", "qVol", 1, 15, 1, v.qVol, "Quantidade de volumes transportados");
    Campo(TpcnTipoCampo::tcStr, "X28", "esp", 1, 60, 0, v.esp, "Espécie dos volumes transportados");
    Campo(TpcnTipoCampo::tcStr, "X29", "marca", 1, 60, 0, v.marca, "Marca dos volumes transportados");
    Campo(TpcnTipoCampo::tcStr, "X30", "nVol", 1, 60, 0, v.nVol, "Numeração dos volumes transportados");
    Dec(TpcnTipoCampo::tcDe3, "X31", "pesoL", 1, 15, 0, v.pesoL, "Peso Líquido (em kg)");
    Dec(TpcnTipoCampo::tcDe3, "X32", "pesoB", 1, 15, 0, v.pesoB, "Peso Bruto (em kg)");
    for (int l = 0; l < v.Lacres.Count(); ++l) {
      Grupo("lacres", "X33");
      Campo(TpcnTipoCampo::tcStr, "X34", "nLacre", 1, 60, 1, v.Lacres[l].nLacre, "Número dos Lacres");
      Grupo("/lacres");
    }
    Grupo("/vol");
  }
  Grupo("/transp");
}

void TNFeW::GerarCobr() {
  const TCobr& c = FNFe.Cobr;
  const bool temFat = !Trim(c.Fat.nFat).empty() || c.Fat.vOrig > 0 || c.Fat.vDesc > 0 || c.Fat.vLiq > 0;
  if (!temFat && c.Dup.Count() == 0) return;
  Grupo("cobr", "Y01");
  if (temFat) {
    const int ocor = FOpcoes.CamposFatObrigatorios && V(4.00) ? 1 : 0;
    Grupo("fat", "Y02");
    Campo(TpcnTipoCampo::tcStr, "Y03", "nFat", 1, 60, ocor, c.Fat.nFat, "Número da fatura");
    Valor("Y04", "vOrig", c.Fat.vOrig, ocor, "Valor original da fatura");
    Valor("Y05", "vDesc", c.Fat.vDesc, ocor, "Valor do desconto da fatura");
    Valor("Y06", "vLiq", c.Fat.vLiq, ocor, "Valor líquido da fatura");
    Grupo("/fat");
  }
  const int ocorDup = V(4.00) ? 1 : 0;
  for (int n = 0; n < c.Dup.Count(); ++n) {
    const TDupCollectionItem& d = c.Dup[n];
    Grupo("dup", "Y07");
    Campo(TpcnTipoCampo::tcStr, "Y08", "nDup", 1, 60, ocorDup, d.nDup, "Número da duplicata");
    Campo(TpcnTipoCampo::tcDat, "Y09", "dVenc", 10, 10, ocorDup, dfe::Data(d.dVenc), "Data de vencimento da duplicata");
    Valor("Y10", "vDup", d.vDup, 1, "Valor da duplicata");
    Grupo("/dup");
  }
  if (c.Dup.Count() > 120) AlertaOcorrencias("Y07", "dup", "Grupo Parcelas", 120);
  Grupo("/cobr");
}

void TNFeW::GerarPag() {
  const TpagCollection& lista = FNFe.pag;
  const auto comuns = [this](const TpagCollectionItem& p) {
    Campo(TpcnTipoCampo::tcStr, "YA02", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento");
    Campo(TpcnTipoCampo::tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição do Meio de Pagamento");
    Valor("YA03", "vPag", p.vPag, 1, "Valor do Pagamento");
    Campo(TpcnTipoCampo::tcDat, "YA03a", "dPag", 10, 10, 0, dfe::Data(p.dPag), "Data do Pagamento");
    if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
      Campo(TpcnTipoCampo::tcStr, "YA03b", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ transacional do pagamento");
      Campo(TpcnTipoCampo::tcStr, "YA03c", "UFPag", 2, 2, 1, p.UFPag, "UF do CNPJ do estabelecimento onde o pagamento foi processado");
    }
    if (p.tpIntegra != TtpIntegra::tiNaoInformado) {
      Grupo("card", "YA04");
      Campo(TpcnTipoCampo::tcStr, "YA04a", "tpIntegra", 1, 1, 1, tpIntegraToStr(p.tpIntegra), "Tipo de Integração para pagamento");
      Campo(TpcnTipoCampo::tcStr, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ da instituição de pagamento");
      Campo(TpcnTipoCampo::tcStr, "YA06", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand), "Bandeira da operadora de cartão");
      Campo(TpcnTipoCampo::tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número de autorização da operação");
      Campo(TpcnTipoCampo::tcStr, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb, "CNPJ do beneficiário do pagamento");
      Campo(TpcnTipoCampo::tcStr, "YA07b", "idTermPag", 1, 40, 0, p.idTermPag, "Identificador do terminal de pagamento");
      Grupo("/card");
    }
  };
  if (V(4.00)) {
    Grupo("pag", "YA01");
    for (int n = 0; n < lista.Count(); ++n) {
      const TpagCollectionItem& p = lista[n];
      Grupo("detPag", "YA01a");
      if (p.indPag != TpcnIndicadorPagamento::ipNenhum)
        Campo(TpcnTipoCampo::tcStr, "YA01b", "indPag", 1, 1, 0, IndpagToStr(p.indPag), "Indicador da Forma de Pagamento");
      comuns(p);
      Grupo("/detPag");
    }
    SetIDNivel("YA01");
    Valor("YA09", "vTroco", lista.vTroco, 0, "Valor do troco");
    Grupo("/pag");
  } else {
    for (int n = 0; n < lista.Count(); ++n) {
      Grupo("pag", "YA01");
      comuns(lista[n]);
      Grupo("/pag");
    }
  }
  if (lista.Count() > 100) AlertaOcorrencias("YA01", "pag", "", 100);
}

void TNFeW::GerarInfIntermed() {
  const TinfIntermed& im = FNFe.infIntermed;
  if (Trim(im.CNPJ).empty() && Trim(im.idCadIntTran).empty()) return;
  Grupo("infIntermed", "YB01");
  Campo(TpcnTipoCampo::tcStr, "YB02", "CNPJ", 14, 14, 1, im.CNPJ, "CNPJ do Intermediador da Transação");
  Campo(TpcnTipoCampo::tcStr, "YB03", "idCadIntTran", 2, 60, 1, im.idCadIntTran, "Identificador cadastrado no intermediador");
  Grupo("/infIntermed");
}

void TNFeW::GerarInfAdic() {
  const TInfAdic& a = FNFe.InfAdic;
  if (Trim(a.infAdFisco).empty() && Trim(a.infCpl).empty() && a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 &&
      a.procRef.Count() == 0)
    return;
  Grupo("infAdic", "Z01");
  Campo(TpcnTipoCampo::tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações Adicionais de Interesse do Fisco");
  Campo(TpcnTipoCampo::tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl, "Informações Complementares de interesse do Contribuinte");

  const auto observacao = [this](const char* tag, const char* idGrupo, const char* idCampo, const char* idTexto,
                                 const std::string& xCampo, const std::string& xTexto) {
    Grupo(std::string(tag) + " xCampo=\"" + EscaparAtributo(xCampo) + "\"", idGrupo);
    const std::string campo = Trim(xCampo);
    if (campo.size() > 20)
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    else if (campo.empty())
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    Campo(TpcnTipoCampo::tcStr, idTexto, "xTexto", 1, 60, 1, xTexto, "Conteúdo do campo");
    Grupo(std::string("/") + tag);
  };
  if (a.obsCont.Count() > 10) AlertaOcorrencias("Z04", "obsCont", "Observações de interesse do Contribuite", 10);
  for (int n = 0; n < a.obsCont.Count(); ++n)
    observacao("obsCont", "Z04", "Z05", "Z06", a.obsCont[n].xCampo, a.obsCont[n].xTexto);
  if (a.obsFisco.Count() > 10) AlertaOcorrencias("Z07", "obsFisco", "Observações de interesse do Fisco", 10);
  for (int n = 0; n < a.obsFisco.Count(); ++n)
    observacao("obsFisco", "Z07", "Z08", "Z09", Trim(a.obsFisco[n].xCampo), a.obsFisco[n].xTexto);
  for (int n = 0; n < a.procRef.Count(); ++n) {
    const TprocRefCollectionItem& p = a.procRef[n];
    Grupo("procRef", "Z10");
    Campo(TpcnTipoCampo::tcStr, "Z11", "nProc", 1, 60, 1, p.nProc, "Identificador do processo ou ato concessório");
    Campo(TpcnTipoCampo::tcStr, "Z12", "indProc", 1, 1, 1, indProcToStr(p.indProc), "Indicador da origem do processo");
    if (p.indProc == TpcnIndicadorProcesso::ipSEFAZ)
      Campo(TpcnTipoCampo::tcStr, "Z13", "tpAto", 2, 2, 0, TpAtoToStr(p.tpAto), "Tipo do ato concessório");
    Grupo("/procRef");
  }
  if (a.procRef.Count() > 100) AlertaOcorrencias("Z10", "procRef", "", 100);
  Grupo("/infAdic");
}

void TNFeW::GerarExporta() {
  const TExporta& e = FNFe.exporta;
  const char* kDesc = "Sigla da UF onde ocorrerá o embarque dos produtos";
  if (!V(3.10)) {
    if (Trim(e.UFembarq).empty() && Trim(e.xLocEmbarq).empty()) return;
    Grupo("exporta", "ZA01");
    Campo(TpcnTipoCampo::tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, kDesc);
    if (!ValidarUF(e.UFembarq)) Alerta("ZA02", "UFEmbarq", kDesc, kMsgInvalido);
    Campo(TpcnTipoCampo::tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, "Local onde ocorrerá o embarque dos produtos");
  } else {
    if (Trim(e.UFSaidaPais).empty() && Trim(e.xLocExporta).empty()) return;
    Grupo("exporta", "ZA01");
    Campo(TpcnTipoCampo::tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, kDesc);
    if (!ValidarUF(e.UFSaidaPais)) Alerta("ZA02", "UFSaidaPais", kDesc, kMsgInvalido);
    Campo(TpcnTipoCampo::tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, "Descrição do Local de Embarque ou de transposição de fronteira");
    Campo(TpcnTipoCampo::tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Descrição do local de despacho");
  }
  Grupo("/exporta");
}

void TNFeW::GerarCompra() {
  const TCompra& c = FNFe.compra;
  if (Trim(c.xNEmp).empty() && Trim(c.xPed).empty() && Trim(c.xCont).empty()) return;
  Grupo("compra", "ZB01");
  Campo(TpcnTipoCampo::tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho");
  Campo(TpcnTipoCampo::tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido");
  Campo(TpcnTipoCampo::tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato");
  Grupo("/compra");
}

void TNFeW::GerarCana() {
  const TCana& c = FNFe.cana;
  if (Trim(c.safra).empty() && Trim(c.ref).empty() && c.fordia.Count() == 0 && c.deduc.Count() == 0) return;
  Grupo("cana", "ZC01");
  Campo(TpcnTipoCampo::tcStr, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra");
  Campo(TpcnTipoCampo::tcStr, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência");
  if (c.fordia.Count() > 31) AlertaOcorrencias("ZC04", "forDia", "Grupo de Fornecimento diário de cana", 31);
  for (int n = 0; n < c.fordia.Count(); ++n) {
    Grupo("forDia dia=\"" + std::to_string(c.fordia[n].dia) + "\"", "ZC04");
    Campo(TpcnTipoCampo::tcDe10, "ZC06", "qtde", 11, 21, 1, dfe::Variant(c.fordia[n].qtde), "Quantidade de cana colhida");
    Grupo("/forDia");
  }
  SetIDNivel("ZC01");
  Campo(TpcnTipoCampo::tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês");
  Campo(TpcnTipoCampo::tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior");
  Campo(TpcnTipoCampo::tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral");
  if (c.deduc.Count() > 10) AlertaOcorrencias("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", 10);
  for (int n = 0; n < c.deduc.Count(); ++n) {
    Grupo("deduc", "ZC10");
    Campo(TpcnTipoCampo::tcStr, "ZC11", "xDed", 1, 60, 1, c.deduc[n].xDed, "Descrição da Dedução");
    Valor("ZC12", "vDed", c.deduc[n].vDed, 1, "Valor da Dedução");
    Grupo("/deduc");
  }
  Valor("ZC13", "vFor", c.vFor, 1, "Valor dos Fornecimentos");
  Valor("ZC14", "vTotDed", c.vTotDed, 1, "Valor Total da Dedução");
  Valor("ZC15", "vLiqFor", c.vLiqFor, 1, "Valor Líquido dos Fornecimentos");
  Grupo("/cana");
}

void TNFeW::GerarInfRespTec() {
  const TinfRespTec& r = FNFe.infRespTec;
  if (r.CNPJ.empty()) return;
  Grupo("infRespTec", "ZD01");
  FGerador->wCampoCNPJ("ZD02", r.CNPJ, 1058, true);
  Campo(TpcnTipoCampo::tcStr, "ZD04", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
  Campo(TpcnTipoCampo::tcStr, "ZD05", "email", 6, 60, 1, r.email, "E-mail da pessoa jurídica a ser contatada");
  Campo(TpcnTipoCampo::tcStr, "ZD06", "fone", 7, 12, 1, r.fone, "Telefone da pessoa jurídica/física a ser contatada");
  if (IdCSRT != 0 && !CSRT.empty()) {
    Campo(TpcnTipoCampo::tcInt, "ZD08", "idCSRT", 2, 2, 1, IdCSRT, "Identificador do CSRT");
    Campo(TpcnTipoCampo::tcStr, "ZD09", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, FChaveNFe), "Hash do CSRT");
  }
  Grupo("/infRespTec");
}

}  // namespace nfe
