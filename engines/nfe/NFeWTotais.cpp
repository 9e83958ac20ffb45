// Document-level groups after the items: totals, transport, billing, payment, intermediary,
// additional information, export, purchase, sugar cane and technical responsible.
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/NFeWUtil.h"

namespace nfe {

namespace linhas {

// Writes the part of the note that follows the items, one method per group of the layout, reading
// FNFe and sending tags through the writer's Grupo, Escreve, Campo and Dec. The XML follows the
// order of the calls, so moving a line moves a tag. Each constexpr table holds the fixed
// description of a group's fields, and the method of that group adds the values and decides
// whether the group exists. Most methods first look for some content and leave the group out when
// there is none. Broken limits and invalid codes raise alerts while the data is still written.
struct Total {
  dfe::DfeCampo vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST, vFCPSTRet,
      qBCMono, vICMSMono, qBCMonoReten, vICMSMonoReten, qBCMonoRet, vICMSMonoRet, vProd, vFrete, vSeg, vDesc, vII,
      vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib, vServ, vBC_W19, vISS, vPIS_W21, vCOFINS_W22, dCompet,
      vDeducao, vOutro_W22c, vDescIncond, vDescCond, vISSRet, cRegTrib, vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF,
      vBCRetPrev, vRetPrev;
};
// Each entry gives id, tag, type, minimum size, maximum size, occurrence (1 required, 0 optional)
// and description. Designated initializers must follow the declaration order of the struct, so a
// new field goes in the same position in both places. Tags that repeat across groups need distinct
// member names: vBC (W03, ICMS) and vBC_W19 (ISS) both write the tag vBC.
inline constexpr Total kTotal{
    .vBC = {"W03", "vBC", tcDe2, 1, 15, 1, "Base de Cálculo do ICMS"},
    .vICMS = {"W04", "vICMS", tcDe2, 1, 15, 1, "Valor Total do ICMS"},
    .vICMSDeson = {"W04a", "vICMSDeson", tcDe2, 1, 15, 1, "Valor Total do ICMS desonerado"},
    .vFCPUFDest = {"W04c", "vFCPUFDest", tcDe2, 1, 15, 0, "Valor total do ICMS relativo ao FCP da UF de destino"},
    .vICMSUFDest = {"W04e", "vICMSUFDest", tcDe2, 1, 15, 0, "Valor total do ICMS de partilha para a UF do destinatário"},
    .vICMSUFRemet = {"W04g", "vICMSUFRemet", tcDe2, 1, 15, 0, "Valor total do ICMS de partilha para a UF do remetente"},
    .vFCP = {"W04h", "vFCP", tcDe2, 1, 15, 1, "Valor Total do FCP"},
    .vBCST = {"W05", "vBCST", tcDe2, 1, 15, 1, "Base de Cálculo do ICMS ST"},
    .vST = {"W06", "vST", tcDe2, 1, 15, 1, "Valor Total do ICMS ST"},
    .vFCPST = {"W06a", "vFCPST", tcDe2, 1, 15, 1, "Valor Total do FCP retido por substituição tributária"},
    .vFCPSTRet = {"W06b", "vFCPSTRet", tcDe2, 1, 15, 1, "Valor Total do FCP retido anteriormente por substituição tributária"},
    .qBCMono = {"W06c", "qBCMono", tcDe2, 1, 15, 0, "Quantidade tributada do ICMS monofásico próprio"},
    .vICMSMono = {"W06d", "vICMSMono", tcDe2, 1, 15, 0, "Valor total do ICMS monofásico próprio"},
    .qBCMonoReten = {"W06e", "qBCMonoReten", tcDe2, 1, 15, 0, "Quantidade tributada do ICMS monofásico sujeito a retenção"},
    .vICMSMonoReten = {"W06f", "vICMSMonoReten", tcDe2, 1, 15, 0, "Valor total do ICMS monofásico sujeito a retenção"},
    .qBCMonoRet = {"W06g", "qBCMonoRet", tcDe2, 1, 15, 0, "Quantidade tributada do ICMS monofásico retido anteriormente"},
    .vICMSMonoRet = {"W06h", "vICMSMonoRet", tcDe2, 1, 15, 0, "Valor total do ICMS monofásico retido anteriormente"},
    .vProd = {"W07", "vProd", tcDe2, 1, 15, 1, "Valor Total dos produtos e serviços"},
    .vFrete = {"W08", "vFrete", tcDe2, 1, 15, 1, "Valor Total do Frete"},
    .vSeg = {"W09", "vSeg", tcDe2, 1, 15, 1, "Valor Total do Seguro"},
    .vDesc = {"W10", "vDesc", tcDe2, 1, 15, 1, "Valor Total do Desconto"},
    .vII = {"W11", "vII", tcDe2, 1, 15, 1, "Valor Total do II"},
    .vIPI = {"W12", "vIPI", tcDe2, 1, 15, 1, "Valor Total do IPI"},
    .vIPIDevol = {"W12a", "vIPIDevol", tcDe2, 1, 15, 1, "Valor Total do IPI devolvido"},
    .vPIS = {"W13", "vPIS", tcDe2, 1, 15, 1, "Valor do PIS"},
    .vCOFINS = {"W14", "vCOFINS", tcDe2, 1, 15, 1, "Valor do COFINS"},
    .vOutro = {"W15", "vOutro", tcDe2, 1, 15, 1, "Outras Despesas acessórias"},
    .vNF = {"W16", "vNF", tcDe2, 1, 15, 1, "Valor Total da NF-e"},
    .vTotTrib = {"W16a", "vTotTrib", tcDe2, 1, 15, 0, "Valor aproximado total de tributos"},
    .vServ = {"W18", "vServ", tcDe2, 1, 15, 0, "Valor Total dos Serviços sob não-incidência ou não tributados pelo ICMS"},
    .vBC_W19 = {"W19", "vBC", tcDe2, 1, 15, 0, "Base de Cálculo do ISS"},
    .vISS = {"W20", "vISS", tcDe2, 1, 15, 0, "Valor Total do ISS"},
    .vPIS_W21 = {"W21", "vPIS", tcDe2, 1, 15, 0, "Valor do PIS sobre serviços"},
    .vCOFINS_W22 = {"W22", "vCOFINS", tcDe2, 1, 15, 0, "Valor do COFINS sobre serviços"},
    .dCompet = {"W22a", "dCompet", tcDat, 10, 10, 1, "Data da prestação do serviço"},
    .vDeducao = {"W22b", "vDeducao", tcDe2, 1, 15, 0, "Valor total dedução para redução da Base de Cálculo"},
    .vOutro_W22c = {"W22c", "vOutro", tcDe2, 1, 15, 0, "Valor total outras retenções"},
    .vDescIncond = {"W22d", "vDescIncond", tcDe2, 1, 15, 0, "Valor total desconto incondicionado"},
    .vDescCond = {"W22e", "vDescCond", tcDe2, 1, 15, 0, "Valor total desconto condicionado"},
    .vISSRet = {"W22f", "vISSRet", tcDe2, 1, 15, 0, "Valor total retenção ISS"},
    .cRegTrib = {"W22g", "cRegTrib", tcStr, 1, 1, 0, "Código do Regime Especial de Tributação"},
    .vRetPIS = {"W24", "vRetPIS", tcDe2, 1, 15, 0, "Valor Retido de PIS"},
    .vRetCOFINS = {"W25", "vRetCOFINS", tcDe2, 1, 15, 0, "Valor Retido de COFINS"},
    .vRetCSLL = {"W26", "vRetCSLL", tcDe2, 1, 15, 0, "Valor Retido de CSLL"},
    .vBCIRRF = {"W27", "vBCIRRF", tcDe2, 1, 15, 0, "Base de Cálculo do IRRF"},
    .vIRRF = {"W28", "vIRRF", tcDe2, 1, 15, 0, "Valor Retido do IRRF"},
    .vBCRetPrev = {"W29", "vBCRetPrev", tcDe2, 1, 15, 0, "Base de Cálculo da Retenção da Previdência Social"},
    .vRetPrev = {"W30", "vRetPrev", tcDe2, 1, 15, 0, "Valor da Retenção da Previdência Social"}};

}  // namespace linhas

// Opens total and ICMSTot for any note, even with all amounts at zero; ISSQNtot and retTrib appear
// only when they hold a value. The newer fields are gated by V() at the exact point where they
// belong, which is why the same version test is repeated instead of being gathered in one block.
void TNFeW::GerarTotal() {
  constexpr const linhas::Total& campos = linhas::kTotal;
  const TICMSTot& t = FNFe.Total.ICMSTot;
  Grupo("total", "W01");
  Grupo("ICMSTot", "W02");
  Escreve(campos.vBC, dfe::Variant(t.vBC));
  Escreve(campos.vICMS, dfe::Variant(t.vICMS));
  if (V(3.10)) {
    Escreve(campos.vICMSDeson, dfe::Variant(t.vICMSDeson));
    Escreve(campos.vFCPUFDest, dfe::Variant(t.vFCPUFDest));
    Escreve(campos.vICMSUFDest, dfe::Variant(t.vICMSUFDest));
    Escreve(campos.vICMSUFRemet, dfe::Variant(t.vICMSUFRemet));
  }
  // Kept apart from the other 4.00 fields because vFCP comes before vBCST, while vFCPST and the
  // single-phase totals come after vST. Joining the two blocks would change the order of the tags.
  if (V(4.00)) Escreve(campos.vFCP, dfe::Variant(t.vFCP));
  Escreve(campos.vBCST, dfe::Variant(t.vBCST));
  Escreve(campos.vST, dfe::Variant(t.vST));
  if (V(4.00)) {
    Escreve(campos.vFCPST, dfe::Variant(t.vFCPST));
    Escreve(campos.vFCPSTRet, dfe::Variant(t.vFCPSTRet));
    Escreve(campos.qBCMono, dfe::Variant(t.qBCMono));
    Escreve(campos.vICMSMono, dfe::Variant(t.vICMSMono));
    Escreve(campos.qBCMonoReten, dfe::Variant(t.qBCMonoReten));
    Escreve(campos.vICMSMonoReten, dfe::Variant(t.vICMSMonoReten));
    Escreve(campos.qBCMonoRet, dfe::Variant(t.qBCMonoRet));
    Escreve(campos.vICMSMonoRet, dfe::Variant(t.vICMSMonoRet));
  }
  Escreve(campos.vProd, dfe::Variant(t.vProd));
  Escreve(campos.vFrete, dfe::Variant(t.vFrete));
  Escreve(campos.vSeg, dfe::Variant(t.vSeg));
  Escreve(campos.vDesc, dfe::Variant(t.vDesc));
  Escreve(campos.vII, dfe::Variant(t.vII));
  Escreve(campos.vIPI, dfe::Variant(t.vIPI));
  // vIPIDevol sits between vIPI and vPIS, hence a third test of the same version.
  if (V(4.00)) Escreve(campos.vIPIDevol, dfe::Variant(t.vIPIDevol));
  Escreve(campos.vPIS, dfe::Variant(t.vPIS));
  Escreve(campos.vCOFINS, dfe::Variant(t.vCOFINS));
  Escreve(campos.vOutro, dfe::Variant(t.vOutro));
  Escreve(campos.vNF, dfe::Variant(t.vNF));
  Escreve(campos.vTotTrib, dfe::Variant(t.vTotTrib));
  Grupo("/ICMSTot");

  const TISSQNtot& s = FNFe.Total.ISSQNtot;
  // One of these five amounts above zero opens the group. The 3.10 fields below take no part in
  // the decision: they go along when the group is already open. With vServ = 100.00 and the rest
  // zero, the group is written and the other amounts pass through as optional fields.
  if (s.vServ > 0 || s.vBC > 0 || s.vISS > 0 || s.vPIS > 0 || s.vCOFINS > 0) {
    Grupo("ISSQNtot", "W17");
    Escreve(campos.vServ, dfe::Variant(s.vServ));
    Escreve(campos.vBC_W19, dfe::Variant(s.vBC));
    Escreve(campos.vISS, dfe::Variant(s.vISS));
    Escreve(campos.vPIS_W21, dfe::Variant(s.vPIS));
    Escreve(campos.vCOFINS_W22, dfe::Variant(s.vCOFINS));
    if (V(3.10)) {
      // The one required field of ISSQNtot in the table: the amounts around it have occurrence 0,
      // dCompet has 1.
      Escreve(campos.dCompet, dfe::Data(s.dCompet));
      Escreve(campos.vDeducao, dfe::Variant(s.vDeducao));
      Escreve(campos.vOutro_W22c, dfe::Variant(s.vOutro));
      Escreve(campos.vDescIncond, dfe::Variant(s.vDescIncond));
      Escreve(campos.vDescCond, dfe::Variant(s.vDescCond));
      Escreve(campos.vISSRet, dfe::Variant(s.vISSRet));
      // RTISSNenhum means that no special regime applies, so the tag is left out instead of
      // converting that value to a code.
      if (s.cRegTrib != TpcnRegTribISSQN::RTISSNenhum)
        Escreve(campos.cRegTrib, RegTribISSQNToStr(s.cRegTrib));
    }
    Grupo("/ISSQNtot");
  }

  const TretTrib& r = FNFe.Total.retTrib;
  // Any of the seven withholdings above zero opens the group, and then all seven are handed over
  // with occurrence 0. The test covers the same fields that are written, so a withholding added
  // here needs its place in both.
  if (r.vRetPIS > 0 || r.vRetCOFINS > 0 || r.vRetCSLL > 0 || r.vBCIRRF > 0 || r.vIRRF > 0 || r.vBCRetPrev > 0 ||
      r.vRetPrev > 0) {
    Grupo("retTrib", "W23");
    Escreve(campos.vRetPIS, dfe::Variant(r.vRetPIS));
    Escreve(campos.vRetCOFINS, dfe::Variant(r.vRetCOFINS));
    Escreve(campos.vRetCSLL, dfe::Variant(r.vRetCSLL));
    Escreve(campos.vBCIRRF, dfe::Variant(r.vBCIRRF));
    Escreve(campos.vIRRF, dfe::Variant(r.vIRRF));
    Escreve(campos.vBCRetPrev, dfe::Variant(r.vBCRetPrev));
    Escreve(campos.vRetPrev, dfe::Variant(r.vRetPrev));
    Grupo("/retTrib");
  }
  // Must come before the closing of total, because the IBS and CBS totals are nested in it, after
  // the ICMS, ISSQN and withholding groups.
  if (V(4.00)) GerarTotalIBSCBS();
  Grupo("/total");
}

namespace linhas {

// Holds only the fields whose description is the same wherever they are written. The UF of a
// vehicle has one id in veicTransp (X20) and another in reboque (X24), so it is described at the
// call; the member UF here is the carrier's (X10). The weights and pICMSRet are also described at
// the call.
struct Transp {
  dfe::DfeCampo modFrete, xNome, IE, xEnder, xMun, UF, vServ, vBCRet, vICMSRet, CFOP, cMunFG, placa, RNTC, vagao,
      balsa, qVol, esp, marca, nVol, nLacre;
};
inline constexpr Transp kTransp{
    .modFrete = {"X02", "modFrete", tcStr, 1, 1, 1, "Modalidade do frete"},
    .xNome = {"X06", "xNome", tcStr, 1, 60, 0, "Razão Social ou nome"},
    .IE = {"X07", "IE", tcStr, 2, 14, 0, "Inscrição Estadual do Transportador"},
    .xEnder = {"X08", "xEnder", tcStr, 1, 60, 0, "Endereço Completo"},
    .xMun = {"X09", "xMun", tcStr, 1, 60, 0, "Nome do município"},
    .UF = {"X10", "UF", tcStr, 1, 2, 0, "Sigla da UF"},
    .vServ = {"X12", "vServ", tcDe2, 1, 15, 1, "Valor do Serviço"},
    .vBCRet = {"X13", "vBCRet", tcDe2, 1, 15, 1, "BC da Retenção do ICMS"},
    .vICMSRet = {"X15", "vICMSRet", tcDe2, 1, 15, 1, "Valor do ICMS Retido"},
    .CFOP = {"X16", "CFOP", tcEsp, 4, 4, 1, "CFOP"},
    .cMunFG = {"X17", "cMunFG", tcStr, 7, 7, 1, "Código do município de ocorrência do fato gerador do ICMS do transporte"},
    .placa = {"X19", "placa", tcStr, 6, 7, 1, "Placa do Veículo"},
    .RNTC = {"X21", "RNTC", tcStr, 1, 20, 0, "Registro Nacional de Transportador de Carga (ANTT)"},
    .vagao = {"X25a", "vagao", tcStr, 1, 20, 0, "Identificação do vagão"},
    .balsa = {"X25b", "balsa", tcStr, 1, 20, 0, "Identificação da balsa"},
    .qVol = {"X27", "qVol", tcInt, 1, 15, 1, "Quantidade de volumes transportados"},
    .esp = {"X28", "esp", tcStr, 1, 60, 0, "Espécie dos volumes transportados"},
    .marca = {"X29", "marca", tcStr, 1, 60, 0, "Marca dos volumes transportados"},
    .nVol = {"X30", "nVol", tcStr, 1, 60, 0, "Numeração dos volumes transportados"},
    .nLacre = {"X34", "nLacre", tcStr, 1, 60, 1, "Número dos Lacres"}};

}  // namespace linhas

// Writes transp and modFrete for any note, then the carrier, the withheld ICMS, the vehicle, the
// trailers, the wagon or barge and the volumes, each with its own condition. The lambda for
// vehicles uses campos without capturing it, which the language allows because it is a constexpr
// reference to a table of static storage.
void TNFeW::GerarTransp() {
  constexpr const linhas::Transp& campos = linhas::kTransp;
  const TTransp& t = FNFe.Transp;
  Grupo("transp", "X01");
  Escreve(campos.modFrete, ModalidadeFreteToStr(t.modFrete));

  const TTransporta& tr = t.Transporta;
  // The fields are trimmed before the test, so a carrier filled only with spaces counts as absent
  // and leaves no empty transporta group.
  if (!Trim(tr.CNPJCPF).empty() || !Trim(tr.xNome).empty() || !Trim(tr.IE).empty() || !Trim(tr.xEnder).empty() ||
      !Trim(tr.xMun).empty() || !Trim(tr.UF).empty()) {
    Grupo("transporta", "X03");
    // CNPJCPF holds either document in one field, so the call receives both ids, X04 and X05. The
    // outer test keeps a carrier known only by name from reaching it.
    if (!Trim(tr.CNPJCPF).empty()) FGerador->wCampoCNPJCPF("X04", "X05", tr.CNPJCPF, true, true);
    Escreve(campos.xNome, tr.xNome);
    // ISENTO is a legal content of the tag and would be lost if only the digits were kept, so it
    // is singled out first. The match is exact and in capitals, after trimming. Other values lose
    // their punctuation: "123.456-7" goes out as "1234567".
    const std::string ie = Trim(tr.IE) == "ISENTO" ? std::string("ISENTO") : SomenteDigitos(tr.IE);
    Escreve(campos.IE, ie);
    Escreve(campos.xEnder, tr.xEnder);
    Escreve(campos.xMun, tr.xMun);
    // The UF is optional for the carrier, so a blank one skips both the tag and the check. A
    // filled but invalid UF is still written, and the alert comes on top of it.
    if (!Trim(tr.UF).empty()) {
      Escreve(campos.UF, tr.UF);
      if (!ValidarUF(tr.UF)) Alerta(campos.UF, kMsgInvalido);
    }
    Grupo("/transporta");
  }

  const TretTransp& rt = t.retTransp;
  // The municipality code is an integer, so "filled" means 1 or more, while the CFOP counts as
  // filled when it has something besides spaces.
  if (rt.vServ > 0 || rt.vBCRet > 0 || rt.pICMSRet > 0 || rt.vICMSRet > 0 || !Trim(rt.CFOP).empty() ||
      rt.cMunFG >= 1) {
    Grupo("retTransp", "X11");
    Escreve(campos.vServ, dfe::Variant(rt.vServ));
    Escreve(campos.vBCRet, dfe::Variant(rt.vBCRet));
    Dec(TpcnTipoCampo::tcDe2, "X14", "pICMSRet", 1, 5, 1, rt.pICMSRet, "Alíquota da Retenção");
    Escreve(campos.vICMSRet, dfe::Variant(rt.vICMSRet));
    // Accepts the CFOP with its usual dot: "5.353" becomes "5353", which fits the fixed size of 4.
    Escreve(campos.CFOP, SomenteDigitos(rt.CFOP));
    // When another field opened the group and cMunFG is still 0, the text sent is "0", one
    // character for a field of exactly 7. The check on the next line runs for that case too, since
    // it has no condition of its own.
    Escreve(campos.cMunFG, std::to_string(rt.cMunFG));
    if (!ValidarMunicipio(rt.cMunFG)) Alerta("X17", "cMunFG", "Código do Município FG", kMsgInvalido);
    Grupo("/retTransp");
  }

  // veicTransp and reboque have the same three fields in the same order, so one body serves both
  // and receives only what differs: the tag, the group id and the UF id. The closing tag is built
  // from the same name, which keeps the pair matched.
  const auto veiculo = [this](const char* grupo, const char* idGrupo, const char* idUF, const std::string& placa,
                              const std::string& uf, const std::string& rntc) {
    Grupo(grupo, idGrupo);
    Escreve(campos.placa, placa);
    Campo(TpcnTipoCampo::tcStr, idUF, "UF", 2, 2, 0, uf, "Sigla da UF");
    // The UF is optional here (occurrence 0), so a blank one is no reason for an alert; the check
    // is made only on a filled one.
    if (!Trim(uf).empty() && !ValidarUF(uf)) Alerta(idUF, "UF", "Sigla da UF", kMsgInvalido);
    Escreve(campos.RNTC, rntc);
    Grupo(std::string("/") + grupo);
  };
  const TveicTransp& vt = t.veicTransp;
  if (!Trim(vt.placa).empty() || !Trim(vt.UF).empty() || !Trim(vt.RNTC).empty())
    veiculo("veicTransp", "X18", "X20", vt.placa, vt.UF, vt.RNTC);
  // The limit warns but does not cut: with 6 trailers there is one alert and the loop below still
  // writes the 6 groups.
  if (t.Reboque.Count() > 5) AlertaOcorrencias("X22", "reboque", "Reboque", 5);
  for (int n = 0; n < t.Reboque.Count(); ++n)
    veiculo("reboque", "X22", "X24", t.Reboque[n].placa, t.Reboque[n].UF, t.Reboque[n].RNTC);
  // vagao and balsa belong directly to transp, not to the vehicle or trailer groups just closed,
  // so the id level is put back to that of transp before they are written.
  SetIDNivel("X01");
  Escreve(campos.vagao, t.vagao);
  Escreve(campos.balsa, t.balsa);

  // One vol group for each item of the list, with no test for content: an item without data still
  // produces its group and passes its required qVol. The caller's list therefore decides how many
  // groups exist.
  for (int n = 0; n < t.Vol.Count(); ++n) {
    const TVolCollectionItem& v = t.Vol[n];
    Grupo("vol", "X26");
    Escreve(campos.qVol, v.qVol);
    Escreve(campos.esp, v.esp);
    Escreve(campos.marca, v.marca);
    Escreve(campos.nVol, v.nVol);
    // The weights are sent as tcDe3, unlike the money fields of this group, which are tcDe2.
    Dec(TpcnTipoCampo::tcDe3, "X31", "pesoL", 1, 15, 0, v.pesoL, "Peso Líquido (em kg)");
    Dec(TpcnTipoCampo::tcDe3, "X32", "pesoB", 1, 15, 0, v.pesoB, "Peso Bruto (em kg)");
    // The group repeats around each seal: three seals give three lacres groups with one nLacre
    // each, not one group with three tags.
    for (int l = 0; l < v.Lacres.Count(); ++l) {
      Grupo("lacres", "X33");
      Escreve(campos.nLacre, v.Lacres[l].nLacre);
      Grupo("/lacres");
    }
    Grupo("/vol");
  }
  Grupo("/transp");
}

namespace linhas {

// Only vDup is here because its occurrence is fixed. The other fields of the billing group become
// required or optional according to the layout version and an option, known only at run time, and
// a constexpr table cannot hold that.
struct Cobr {
  dfe::DfeCampo vDup;
};
inline constexpr Cobr kCobr{
    .vDup = {"Y10", "vDup", tcDe2, 1, 15, 1, "Valor da duplicata"}};

}  // namespace linhas

// Writes the invoice and its instalments, which are independent: either one alone is enough to
// open cobr, and without both nothing is written.
void TNFeW::GerarCobr() {
  constexpr const linhas::Cobr& campos = linhas::kCobr;
  const TCobr& c = FNFe.Cobr;
  // Computed once because it decides two things: whether cobr exists when there are no
  // instalments, and whether fat is written inside it. An invoice number made only of spaces does
  // not count.
  const bool temFat = !Trim(c.Fat.nFat).empty() || c.Fat.vOrig > 0 || c.Fat.vDesc > 0 || c.Fat.vLiq > 0;
  if (!temFat && c.Dup.Count() == 0) return;
  Grupo("cobr", "Y01");
  if (temFat) {
    // The conditional applies to the whole conjunction: occurrence is 1 only when the option is on
    // and V(4.00) holds. Option on without V(4.00), or option off with it, both give 0.
    const int ocor = FOpcoes.CamposFatObrigatorios && V(4.00) ? 1 : 0;
    Grupo("fat", "Y02");
    Campo(TpcnTipoCampo::tcStr, "Y03", "nFat", 1, 60, ocor, c.Fat.nFat, "Número da fatura");
    Valor("Y04", "vOrig", c.Fat.vOrig, ocor, "Valor original da fatura");
    Valor("Y05", "vDesc", c.Fat.vDesc, ocor, "Valor do desconto da fatura");
    Valor("Y06", "vLiq", c.Fat.vLiq, ocor, "Valor líquido da fatura");
    Grupo("/fat");
  }
  // Depends on the version alone; CamposFatObrigatorios affects the invoice, not the instalments.
  const int ocorDup = V(4.00) ? 1 : 0;
  for (int n = 0; n < c.Dup.Count(); ++n) {
    const TDupCollectionItem& d = c.Dup[n];
    Grupo("dup", "Y07");
    Campo(TpcnTipoCampo::tcStr, "Y08", "nDup", 1, 60, ocorDup, d.nDup, "Número da duplicata");
    Campo(TpcnTipoCampo::tcDat, "Y09", "dVenc", 10, 10, ocorDup, dfe::Data(d.dVenc), "Data de vencimento da duplicata");
    Escreve(campos.vDup, dfe::Variant(d.vDup));
    Grupo("/dup");
  }
  // Counted after the loop, so 121 instalments are all written and one alert is added.
  if (c.Dup.Count() > 120) AlertaOcorrencias("Y07", "dup", "Grupo Parcelas", 120);
  Grupo("/cobr");
}

namespace linhas {

// The order of the members is not the order of writing: indPag is near the end of the table, yet
// it is the first field inside detPag.
struct Pag {
  dfe::DfeCampo tPag, xPag, vPag, dPag, CNPJPag, UFPag, tpIntegra, CNPJ, tBand, cAut, CNPJReceb, idTermPag, indPag,
      vTroco;
};
inline constexpr Pag kPag{
    .tPag = {"YA02", "tPag", tcStr, 2, 2, 1, "Forma de Pagamento"},
    .xPag = {"YA02a", "xPag", tcStr, 2, 60, 0, "Descrição do Meio de Pagamento"},
    .vPag = {"YA03", "vPag", tcDe2, 1, 15, 1, "Valor do Pagamento"},
    .dPag = {"YA03a", "dPag", tcDat, 10, 10, 0, "Data do Pagamento"},
    .CNPJPag = {"YA03b", "CNPJPag", tcStr, 14, 14, 1, "CNPJ transacional do pagamento"},
    .UFPag = {"YA03c", "UFPag", tcStr, 2, 2, 1, "UF do CNPJ do estabelecimento onde o pagamento foi processado"},
    .tpIntegra = {"YA04a", "tpIntegra", tcStr, 1, 1, 1, "Tipo de Integração para pagamento"},
    .CNPJ = {"YA05", "CNPJ", tcStr, 14, 14, 0, "CNPJ da instituição de pagamento"},
    .tBand = {"YA06", "tBand", tcStr, 2, 2, 0, "Bandeira da operadora de cartão"},
    .cAut = {"YA07", "cAut", tcStr, 1, 128, 0, "Número de autorização da operação"},
    .CNPJReceb = {"YA07a", "CNPJReceb", tcStr, 14, 14, 0, "CNPJ do beneficiário do pagamento"},
    .idTermPag = {"YA07b", "idTermPag", tcStr, 1, 40, 0, "Identificador do terminal de pagamento"},
    .indPag = {"YA01b", "indPag", tcStr, 1, 1, 0, "Indicador da Forma de Pagamento"},
    .vTroco = {"YA09", "vTroco", tcDe2, 1, 15, 0, "Valor do troco"}};

}  // namespace linhas

// The two layouts nest payments differently. Under V(4.00) there is one pag with a detPag for each
// payment, plus the change at the end; otherwise pag itself repeats for each payment, with neither
// indPag nor vTroco. The fields common to both are written by one lambda.
void TNFeW::GerarPag() {
  constexpr const linhas::Pag& campos = linhas::kPag;
  const TpagCollection& lista = FNFe.pag;
  // Expects the enclosing group to be open already, detPag or pag, and leaves it open for the
  // caller to close.
  const auto comuns = [this](const TpagCollectionItem& p) {
    Escreve(campos.tPag, FormaPagamentoToStr(p.tPag));
    Escreve(campos.xPag, p.xPag);
    Escreve(campos.vPag, dfe::Variant(p.vPag));
    Escreve(campos.dPag, dfe::Data(p.dPag));
    // The CNPJ and the UF of the establishment go as a pair. Both are required in the table, so
    // when only one is filled the other is also passed, as a required field without content; when
    // both are empty neither is mentioned.
    if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
      Escreve(campos.CNPJPag, p.CNPJPag);
      Escreve(campos.UFPag, p.UFPag);
    }
    // The integration type is what opens the card group. With tiNaoInformado, the CNPJ, card brand
    // and authorization of the payment are not written even if they are filled.
    if (p.tpIntegra != TtpIntegra::tiNaoInformado) {
      Grupo("card", "YA04");
      Escreve(campos.tpIntegra, tpIntegraToStr(p.tpIntegra));
      Escreve(campos.CNPJ, p.CNPJ);
      Escreve(campos.tBand, BandeiraCartaoToStr(p.tBand));
      Escreve(campos.cAut, p.cAut);
      Escreve(campos.CNPJReceb, p.CNPJReceb);
      Escreve(campos.idTermPag, p.idTermPag);
      Grupo("/card");
    }
  };
  if (V(4.00)) {
    // Opened outside the loop, so an empty list still gives a pag group, holding at most the
    // change. In the other layout an empty list writes nothing.
    Grupo("pag", "YA01");
    for (int n = 0; n < lista.Count(); ++n) {
      const TpagCollectionItem& p = lista[n];
      Grupo("detPag", "YA01a");
      if (p.indPag != TpcnIndicadorPagamento::ipNenhum)
        Escreve(campos.indPag, IndpagToStr(p.indPag));
      comuns(p);
      Grupo("/detPag");
    }
    // The change belongs to pag as a whole and is read from the list, not from a payment. The id
    // level returns from detPag to YA01 before it is written.
    SetIDNivel("YA01");
    Escreve(campos.vTroco, dfe::Variant(lista.vTroco));
    Grupo("/pag");
  } else {
    for (int n = 0; n < lista.Count(); ++n) {
      Grupo("pag", "YA01");
      comuns(lista[n]);
      Grupo("/pag");
    }
  }
  // Shared by the two layouts and made after writing: the limit is on the number of payments, and
  // the excess ones are already in the XML.
  if (lista.Count() > 100) AlertaOcorrencias("YA01", "pag", "", 100);
}

namespace linhas {

struct InfIntermed {
  dfe::DfeCampo CNPJ, idCadIntTran;
};
// Both fields are required, since the group makes sense only with the intermediary and the
// seller's registration in it.
inline constexpr InfIntermed kInfIntermed{
    .CNPJ = {"YB02", "CNPJ", tcStr, 14, 14, 1, "CNPJ do Intermediador da Transação"},
    .idCadIntTran = {"YB03", "idCadIntTran", tcStr, 2, 60, 1, "Identificador cadastrado no intermediador"}};

}  // namespace linhas

// The group is left out only when both fields are blank. If just one is filled, the group opens
// and the other goes through as a required field without content.
void TNFeW::GerarInfIntermed() {
  constexpr const linhas::InfIntermed& campos = linhas::kInfIntermed;
  const TinfIntermed& im = FNFe.infIntermed;
  if (Trim(im.CNPJ).empty() && Trim(im.idCadIntTran).empty()) return;
  Grupo("infIntermed", "YB01");
  Escreve(campos.CNPJ, im.CNPJ);
  Escreve(campos.idCadIntTran, im.idCadIntTran);
  Grupo("/infIntermed");
}

namespace linhas {

struct InfAdic {
  dfe::DfeCampo infAdFisco, infCpl, nProc, indProc, tpAto;
};
inline constexpr InfAdic kInfAdic{
    .infAdFisco = {"Z02", "infAdFisco", tcStr, 1, 2000, 0, "Informações Adicionais de Interesse do Fisco"},
    .infCpl = {"Z03", "infCpl", tcStr, 1, 5000, 0, "Informações Complementares de interesse do Contribuinte"},
    .nProc = {"Z11", "nProc", tcStr, 1, 60, 1, "Identificador do processo ou ato concessório"},
    .indProc = {"Z12", "indProc", tcStr, 1, 1, 1, "Indicador da origem do processo"},
    .tpAto = {"Z13", "tpAto", tcStr, 2, 2, 0, "Tipo do ato concessório"}};

}  // namespace linhas

// Any text, observation or referenced process opens the group; the two texts are trimmed for the
// test, while the lists count by number of items, whatever their content.
void TNFeW::GerarInfAdic() {
  constexpr const linhas::InfAdic& campos = linhas::kInfAdic;
  const TInfAdic& a = FNFe.InfAdic;
  if (Trim(a.infAdFisco).empty() && Trim(a.infCpl).empty() && a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 &&
      a.procRef.Count() == 0)
    return;
  Grupo("infAdic", "Z01");
  Escreve(campos.infAdFisco, a.infAdFisco);
  Escreve(campos.infCpl, a.infCpl);

  // Serves obsCont and obsFisco, which differ only in tag and ids. The field name is an attribute,
  // not a tag, so it is part of the text given to Grupo when opening, and the closing uses the
  // bare tag.
  const auto observacao = [this](const char* tag, const char* idGrupo, const char* idCampo, const char* idTexto,
                                 const std::string& xCampo, const std::string& xTexto) {
    // The name is placed between quotes inside the opening tag, so it has to be escaped: a raw
    // quote in it would end the attribute early and break the XML.
    Grupo(std::string(tag) + " xCampo=\"" + EscaparAtributo(xCampo) + "\"", idGrupo);
    // The size and presence checks are made by hand because the attribute does not go through
    // Campo. They use the trimmed name: 20 passes, 21 raises the alert, and only spaces counts as
    // not informed. size() counts bytes, so an accented letter stored in UTF-8 counts as two.
    const std::string campo = Trim(xCampo);
    if (campo.size() > 20)
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    else if (campo.empty())
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    Campo(TpcnTipoCampo::tcStr, idTexto, "xTexto", 1, 60, 1, xTexto, "Conteúdo do campo");
    Grupo(std::string("/") + tag);
  };
  // As with the other limits, the items beyond the tenth are still written; the alert comes before
  // them here.
  if (a.obsCont.Count() > 10) AlertaOcorrencias("Z04", "obsCont", "Observações de interesse do Contribuinte", 10);
  for (int n = 0; n < a.obsCont.Count(); ++n)
    observacao("obsCont", "Z04", "Z05", "Z06", a.obsCont[n].xCampo, a.obsCont[n].xTexto);
  if (a.obsFisco.Count() > 10) AlertaOcorrencias("Z07", "obsFisco", "Observações de interesse do Fisco", 10);
  for (int n = 0; n < a.obsFisco.Count(); ++n)
    observacao("obsFisco", "Z07", "Z08", "Z09", Trim(a.obsFisco[n].xCampo), a.obsFisco[n].xTexto);
  for (int n = 0; n < a.procRef.Count(); ++n) {
    const TprocRefCollectionItem& p = a.procRef[n];
    Grupo("procRef", "Z10");
    Escreve(campos.nProc, p.nProc);
    Escreve(campos.indProc, indProcToStr(p.indProc));
    // The type of act is written only for processes originating in the SEFAZ; for the other
    // origins the stored tpAto is ignored.
    if (p.indProc == TpcnIndicadorProcesso::ipSEFAZ)
      Escreve(campos.tpAto, TpAtoToStr(p.tpAto));
    Grupo("/procRef");
  }
  if (a.procRef.Count() > 100) AlertaOcorrencias("Z10", "procRef", "", 100);
  Grupo("/infAdic");
}

namespace linhas {

// xLocEmbarq and xLocExporta share the id ZA03 because they are the same position in two layouts,
// and a note carries only one of them.
struct Exporta {
  dfe::DfeCampo xLocEmbarq, xLocExporta, xLocDespacho;
};
inline constexpr Exporta kExporta{
    .xLocEmbarq = {"ZA03", "xLocEmbarq", tcStr, 1, 60, 1, "Local onde ocorrerá o embarque dos produtos"},
    .xLocExporta = {"ZA03", "xLocExporta", tcStr, 1, 60, 1, "Descrição do Local de Embarque ou de transposição de fronteira"},
    .xLocDespacho = {"ZA04", "xLocDespacho", tcStr, 1, 60, 0, "Descrição do local de despacho"}};

}  // namespace linhas

// The two layouts use different tags and different fields of FNFe.exporta. Each branch tests,
// writes and checks only its own fields, so data filled for one layout has no effect when the note
// goes out in the other.
void TNFeW::GerarExporta() {
  constexpr const linhas::Exporta& campos = linhas::kExporta;
  const TExporta& e = FNFe.exporta;
  const char* kDesc = "Sigla da UF onde ocorrerá o embarque dos produtos";
  if (!V(3.10)) {
    if (Trim(e.UFembarq).empty() && Trim(e.xLocEmbarq).empty()) return;
    Grupo("exporta", "ZA01");
    Campo(TpcnTipoCampo::tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, kDesc);
    if (!ValidarUF(e.UFembarq)) Alerta("ZA02", "UFEmbarq", kDesc, kMsgInvalido);
    Escreve(campos.xLocEmbarq, e.xLocEmbarq);
  } else {
    // The dispatch place does not open the group: it is optional and goes along with the exit UF
    // or the export place.
    if (Trim(e.UFSaidaPais).empty() && Trim(e.xLocExporta).empty()) return;
    Grupo("exporta", "ZA01");
    Campo(TpcnTipoCampo::tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, kDesc);
    // The check has no test for a blank UF, unlike the carrier's, because here the field is
    // required once the group exists.
    if (!ValidarUF(e.UFSaidaPais)) Alerta("ZA02", "UFSaidaPais", kDesc, kMsgInvalido);
    Escreve(campos.xLocExporta, e.xLocExporta);
    Escreve(campos.xLocDespacho, e.xLocDespacho);
  }
  Grupo("/exporta");
}

namespace linhas {

struct Compra {
  dfe::DfeCampo xNEmp, xPed, xCont;
};
inline constexpr Compra kCompra{
    .xNEmp = {"ZB02", "xNEmp", tcStr, 1, 22, 0, "Nota de Empenho"},
    .xPed = {"ZB03", "xPed", tcStr, 1, 60, 0, "Pedido"},
    .xCont = {"ZB04", "xCont", tcStr, 1, 60, 0, "Contrato"}};

}  // namespace linhas

// The three fields are optional, so without this early return a note with no purchase data would
// carry an empty compra group.
void TNFeW::GerarCompra() {
  constexpr const linhas::Compra& campos = linhas::kCompra;
  const TCompra& c = FNFe.compra;
  if (Trim(c.xNEmp).empty() && Trim(c.xPed).empty() && Trim(c.xCont).empty()) return;
  Grupo("compra", "ZB01");
  Escreve(campos.xNEmp, c.xNEmp);
  Escreve(campos.xPed, c.xPed);
  Escreve(campos.xCont, c.xCont);
  Grupo("/compra");
}

namespace linhas {

// Quantities use tcDe10 and money tcDe2. The day of each supply has no entry, because it is
// written as an attribute of forDia.
struct Cana {
  dfe::DfeCampo safra, ref, qtde, qTotMes, qTotAnt, qTotGer, xDed, vDed, vFor, vTotDed, vLiqFor;
};
inline constexpr Cana kCana{
    .safra = {"ZC02", "safra", tcStr, 4, 9, 0, "Identificação da safra"},
    .ref = {"ZC03", "ref", tcStr, 4, 9, 0, "Mês e ano de referência"},
    .qtde = {"ZC06", "qtde", tcDe10, 11, 21, 1, "Quantidade de cana colhida"},
    .qTotMes = {"ZC07", "qTotMes", tcDe10, 1, 21, 1, "Quantidade Total do Mês"},
    .qTotAnt = {"ZC08", "qTotAnt", tcDe10, 1, 21, 1, "Quantidade Total Anterior"},
    .qTotGer = {"ZC09", "qTotGer", tcDe10, 1, 21, 1, "Quantidade Total Geral"},
    .xDed = {"ZC11", "xDed", tcStr, 1, 60, 1, "Descrição da Dedução"},
    .vDed = {"ZC12", "vDed", tcDe2, 1, 15, 1, "Valor da Dedução"},
    .vFor = {"ZC13", "vFor", tcDe2, 1, 15, 1, "Valor dos Fornecimentos"},
    .vTotDed = {"ZC14", "vTotDed", tcDe2, 1, 15, 1, "Valor Total da Dedução"},
    .vLiqFor = {"ZC15", "vLiqFor", tcDe2, 1, 15, 1, "Valor Líquido dos Fornecimentos"}};

}  // namespace linhas

// The harvest, the reference month, a daily supply or a deduction opens the group; the totals
// alone do not. Once it is open, the totals are passed as required fields, zeros included. They
// are read as stored, not summed from the lists.
void TNFeW::GerarCana() {
  constexpr const linhas::Cana& campos = linhas::kCana;
  const TCana& c = FNFe.cana;
  if (Trim(c.safra).empty() && Trim(c.ref).empty() && c.fordia.Count() == 0 && c.deduc.Count() == 0) return;
  Grupo("cana", "ZC01");
  Escreve(campos.safra, c.safra);
  Escreve(campos.ref, c.ref);
  // One supply per day of the longest month, hence 31.
  if (c.fordia.Count() > 31) AlertaOcorrencias("ZC04", "forDia", "Grupo de Fornecimento diário de cana", 31);
  for (int n = 0; n < c.fordia.Count(); ++n) {
    // The day becomes an attribute of the opening tag, so the closing tag has only the name. Being
    // a number, it needs no escaping, unlike xCampo in the observations.
    Grupo("forDia dia=\"" + std::to_string(c.fordia[n].dia) + "\"", "ZC04");
    Escreve(campos.qtde, dfe::Variant(c.fordia[n].qtde));
    Grupo("/forDia");
  }
  // The monthly totals belong to cana and not to the last forDia, so the id level returns to ZC01.
  SetIDNivel("ZC01");
  Escreve(campos.qTotMes, c.qTotMes);
  Escreve(campos.qTotAnt, c.qTotAnt);
  Escreve(campos.qTotGer, c.qTotGer);
  if (c.deduc.Count() > 10) AlertaOcorrencias("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", 10);
  for (int n = 0; n < c.deduc.Count(); ++n) {
    Grupo("deduc", "ZC10");
    Escreve(campos.xDed, c.deduc[n].xDed);
    Escreve(campos.vDed, dfe::Variant(c.deduc[n].vDed));
    Grupo("/deduc");
  }
  Escreve(campos.vFor, dfe::Variant(c.vFor));
  Escreve(campos.vTotDed, dfe::Variant(c.vTotDed));
  Escreve(campos.vLiqFor, dfe::Variant(c.vLiqFor));
  Grupo("/cana");
}

namespace linhas {

// idCSRT and hashCSRT are required in the table but conditional in the method: they appear
// together or not at all.
struct InfRespTec {
  dfe::DfeCampo xContato, email, fone, idCSRT, hashCSRT;
};
inline constexpr InfRespTec kInfRespTec{
    .xContato = {"ZD04", "xContato", tcStr, 2, 60, 1, "Nome da pessoa a ser contatada"},
    .email = {"ZD05", "email", tcStr, 6, 60, 1, "E-mail da pessoa jurídica a ser contatada"},
    .fone = {"ZD06", "fone", tcStr, 7, 12, 1, "Telefone da pessoa jurídica/física a ser contatada"},
    .idCSRT = {"ZD08", "idCSRT", tcInt, 2, 2, 1, "Identificador do CSRT"},
    .hashCSRT = {"ZD09", "hashCSRT", tcStr, 28, 28, 1, "Hash do CSRT"}};

}  // namespace linhas

// The CNPJ decides alone: without it the contact, e-mail and telephone are not written even if
// filled.
void TNFeW::GerarInfRespTec() {
  constexpr const linhas::InfRespTec& campos = linhas::kInfRespTec;
  const TinfRespTec& r = FNFe.infRespTec;
  if (r.CNPJ.empty()) return;
  Grupo("infRespTec", "ZD01");
  FGerador->wCampoCNPJ("ZD02", r.CNPJ, 1058, true);
  Escreve(campos.xContato, r.xContato);
  Escreve(campos.email, r.email);
  Escreve(campos.fone, r.fone);
  // The identifier and the secret come from the writer and not from the note, and both are needed:
  // id 0 or an empty CSRT drops the two tags and keeps the rest of the group. The secret itself
  // does not go into the XML, only its hash.
  if (IdCSRT != 0 && !CSRT.empty()) {
    Escreve(campos.idCSRT, IdCSRT);
    // The hash is computed with the access key of this note, so FChaveNFe must already be set when
    // this method runs, and a hash from another note cannot be reused.
    Escreve(campos.hashCSRT, CalcularHashCSRT(CSRT, FChaveNFe));
  }
  Grupo("/infRespTec");
}

}  // namespace nfe
