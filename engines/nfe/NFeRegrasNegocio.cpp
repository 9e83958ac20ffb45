/*
 * Checks an NF-e or NFC-e model against the business rules before it is accepted and gathers the
 * broken ones as text. Validar takes the component's clock once, then runs the group functions
 * over the same const model; each appends its messages to one Relatorio, so one run reports many
 * failures instead of stopping at the first. Model 65 goes through GrupoB and the others through
 * GrupoC, while the remaining groups serve both. GrupoE also adds up the items into a Somas, which
 * GruposFGH compares with the totals declared in the note, so GrupoE has to run first. The note
 * passes only when the report text is still empty at the end.
 */
#include "engines/nfe/NFeRegrasNegocio.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/ZIRoDFe.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/ZIRoNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <cstdio>

namespace nfe::regrasNFe {

namespace detail_regras {

// One minute as a fraction of a day, because dates are subtracted and compared here as day counts:
// a limit of 30 means thirty days, and 5 * kMinuto means five minutes.
constexpr double kMinuto = 1.0 / (24 * 60);

// Blank test that trims first, so a field holding just spaces counts as not filled in. Rules that
// call empty() directly are stricter about this: there a single space already counts as content.
bool Vazio(const std::string& s) { return qv::text::Apara(s).empty(); }

// Left-pads a number with zeros to n places, which keeps the fields of the access key at fixed
// positions: 1 with n = 3 gives "001".
std::string Zeros(std::int64_t v, int n) { return dfeAuxiliar::PreencherZeros(v, n); }

// The first two digits of a municipality code.
int UFDoMunicipio(int cMun) { return cMun / 100000; }

// Gives the numeric code of a UF abbreviation, to be compared with the leading digits that
// UFDoMunicipio takes from a municipality code: 3550308 / 100000 is 35, which has to equal the
// code of "SP".
int CodigoUF(const std::string& uf) { return dfeConversao::UFtoCUF(uf); }

// True when a and b are further apart than the tolerance. The gap is rounded to nine decimals
// first, because binary subtraction leaves noise: 0.30 - 0.29 comes out slightly above 0.01 and
// would fail a 0.01 tolerance without the rounding.
bool Difere(double a, double b, double tolerancia) {
  const double d = std::round(std::fabs(a - b) * 1e9) / 1e9;
  // The comparison is strict, so a gap equal to the tolerance is accepted. With 0.01 a difference
  // of one cent passes and two cents fail; with 0.009 one cent already fails.
  return d > tolerancia;
}

// "SEM GTIN" is the literal for a product without a barcode. It counts as absent here, yet it is
// still a filled field, which matters for rule 889 in GrupoE, where only an empty cEAN is
// rejected.
bool EhGTINVazio(const std::string& s) { return s.empty() || s == "SEM GTIN"; }

// Collects the messages of the broken rules in the order the checks run. An empty texto is what
// Validar takes as success, so nothing but failures may be written to it.
class Relatorio {
 public:
  // The condition describes the failure, not the rule: pass true when the rule is broken. It is
  // evaluated before the call and a failure does not leave the group, so an earlier check never
  // protects a later one; each condition needs its own guards.
  void Falha(bool cond, const char* msg) {
    if (cond) texto += std::string(msg) + "\r\n";
  }
  // The message has to end with an open "[nItem: ", since the item number and the closing bracket
  // are added here: item 3 ends in "[nItem: 3]".
  void FalhaItem(bool cond, const char* msg, int nItem) {
    if (cond) texto += std::string(msg) + std::to_string(nItem) + "]\r\n";
  }
  std::string texto;
};

// Running totals of the items, written by GrupoE and read by GruposFGH. The sums rely on a default
// Currency being zero.
struct Somas {
  // These are added for each item, whether or not the item takes part in the note total.
  Currency vTotTrib, vFrete, vSeg, vOutro, vDesc, vII, vIPI, vIPIDevol, vICMSDeson;
  // PIS and COFINS are kept apart for service items and for goods, because the note declares them
  // in two places: ISSQNtot for services and ICMSTot for goods.
  Currency vPISServ, vCOFINSServ, vPIS, vCOFINS;
  // These grow only with items whose IndTot says that they count in the note total.
  Currency vBC, vICMS, vBCST, vICMSST, vFCP, vFCPST, vFCPSTRet, vPISST, vCOFINSST, vProd;
  // Each flag turns true as soon as one item qualifies and stays so for the whole note.
  bool faturamentoDireto = false, importacao = false, outraUFConsumo = false;
};

// Rules common to both models: access key, dates, emission type, issuer, pickup and delivery
// places, and carrier. R is the reception time that Validar has already moved five minutes ahead,
// so the date rules here need no margin of their own.
void GrupoA(const TNFe& n, TConfiguracoesNFe& conf, dfe::TDateTime R, Relatorio& r) {
  const TIde& ide = n.Ide;
  const auto data = dfe::DecodeDateTime(ide.dEmi);
  const std::string emitente = qv::text::SemMascaraDocumento(n.Emit.CNPJCPF);
  // Rebuilds the first 43 characters of the access key from the note's fields: 2 UF + 2 year + 2
  // month + 14 document + 2 model + 3 series + 9 number + 1 emission type + 8 code. For UF 35 in
  // March 2024 it starts with "352403". A shorter issuer document is filled with zeros on the
  // left, so 11 digits get "000" in front; the min keeps the unsigned subtraction from wrapping
  // when the document is longer than 14.
  const std::string esperado = Zeros(ide.cUF, 2) + Zeros(data.ano % 100, 2) + Zeros(data.mes, 2) +
                               std::string(14 - std::min<std::size_t>(14, emitente.size()), '0') + emitente + Zeros(ide.modelo, 2) + Zeros(ide.serie, 3) +
                               Zeros(ide.nNF, 9) + dfeConversao::TpEmisToStr(ide.tpEmis) + Zeros(ide.cNF, 8);
  const std::string id = qv::text::CaracteresChave(n.infNFe.ID);
  // Drops the three-character prefix of the Id. The size test is needed because substr throws when
  // the start lies beyond the end of the string; a shorter Id becomes an empty key and goes to the
  // validator as such.
  const std::string chave = n.infNFe.ID.size() >= 3 ? n.infNFe.ID.substr(3) : std::string{};

  // The version is a floating-point number, so the limit sits a hair below 3.10; a version of 3.10
  // passes whatever its last bits are, and 3.00 fails.
  r.Falha(n.infNFe.Versao < 3.10 - 1e-9, "701-Rejeição: Versão inválida");
  // Just 43 characters are compared because the 44th is the check digit, which rule 253 covers. A
  // shorter Id does not throw here; it simply fails to match.
  r.Falha(id.substr(0, 43) != esperado,
          "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes");
  r.Falha(!ZIRoDFeUtil::ValidarCodigoDFe(ide.cNF, ide.nNF, 8), "897-Rejeição: Código numérico em formato inválido ");
  r.Falha(UFDoMunicipio(n.Emit.EnderEmit.cMun) != conf.WebServices().UFCodigo(),
          "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
  // R already lies five minutes ahead of the clock, so a note stamped four minutes in the future
  // passes and one stamped six minutes ahead fails.
  r.Falha(ide.dEmi > R, "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
  r.Falha(R - ide.dEmi > 30, "228-Rejeição: Data de Emissão muito atrasada");
  r.Falha(!ZIRoDFeUtil::ValidarChave(chave), "253-Rejeição: Dígito Verificador da chave de acesso composta inválida");
  r.Falha(!ZIRoDFeUtil::ValidarMunicipio(ide.cMunFG), "270-Rejeição: Código Município do Fato Gerador: dígito inválido");
  r.Falha(UFDoMunicipio(ide.cMunFG) != CodigoUF(n.Emit.EnderEmit.UF),
          "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
  const auto forma = conf.Geral().FormaEmissao;
  // Rules 570, 571 and 713 tie the note's emission type to the mode the component is configured
  // for: SCAN and SVC types are refused in normal mode, SCAN mode takes only teSCAN, and either
  // SVC mode takes both SVC types.
  r.Falha((ide.tpEmis == teSCAN || ide.tpEmis == teSVCAN || ide.tpEmis == teSVCRS) && forma == teNormal,
          "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
  r.Falha(forma == teSCAN && ide.tpEmis != teSCAN,
          "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN");
  r.Falha((forma == teSVCAN || forma == teSVCRS) && ide.tpEmis != teSVCAN && ide.tpEmis != teSVCRS,
          "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
  r.Falha(conf.WebServices().Ambiente != ide.tpAmb,
          "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
          "ambiente do Web Service)");
  r.Falha((ide.procEmi == peAvulsaFisco || ide.procEmi == peAvulsaContribuinte) && ide.tpEmis != teNormal,
          "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
  // Normal emission must carry no contingency data at all: either a justification or a contingency
  // date is enough to fail. A dhCont of 0 means that no date was given.
  r.Falha(ide.tpEmis == teNormal && (!ide.xJust.empty() || ide.dhCont != 0),
          "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
  r.Falha((ide.tpEmis == teContingencia || ide.tpEmis == teFSDA || ide.tpEmis == teOffLine) && ide.xJust.empty(),
          "557-A Justificativa de entrada em contingência deve ser informada");
  // An absent date needs no guard here, as 0 is never later than R. The next check does need one,
  // because R - 0 is far above 30 days.
  r.Falha(ide.dhCont > R, "558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
  r.Falha(ide.dhCont != 0 && R - ide.dhCont > 30, "569-Rejeição: Data de entrada em contingência muito atrasada");
  r.Falha(!ZIRoDFeUtil::ValidarCNPJouCPF(n.Emit.CNPJCPF), "207-Rejeição: CNPJ do emitente inválido");
  r.Falha(!ZIRoDFeUtil::ValidarMunicipio(n.Emit.EnderEmit.cMun),
          "272-Rejeição: Código Município do Emitente: dígito inválido");
  r.Falha(UFDoMunicipio(n.Emit.EnderEmit.cMun) != CodigoUF(n.Emit.EnderEmit.UF),
          "273-Rejeição: Código Município do Emitente: difere da UF do emitente");
  r.Falha(n.Emit.IE.empty(), "229-Rejeição: IE do emitente não informada");
  r.Falha(!ZIRoDFeUtil::ValidarIE(n.Emit.IE, n.Emit.EnderEmit.UF), "209-Rejeição: IE do emitente inválida ");
  const std::string dest = qv::text::SemMascaraDocumento(n.Dest.CNPJCPF);
  // Only documents longer than 13 characters are treated as CNPJ. A recipient's CPF is checked in
  // GrupoC, which runs for models other than 65.
  r.Falha(dest.size() > 13 && !ZIRoDFeUtil::ValidarCNPJ(dest), "208-Rejeição: CNPJ do destinatário inválido");

  // Shared by the pickup and the delivery place, which differ just in their messages. A group left
  // blank raises nothing: the first test needs UF "EX", the second a municipality name and the
  // third a filled UF.
  auto local = [&r](const TLocal& l, const char* m513, const char* m276, const char* m277) {
    r.Falha(l.UF == "EX" && l.cMun != 9999999, m513);
    r.Falha(l.UF != "EX" && !l.xMun.empty() && !ZIRoDFeUtil::ValidarMunicipio(l.cMun), m276);
    // A foreign place has no state code, so "EX" is matched with 99, which is what the required
    // code 9999999 gives: 9999999 / 100000 = 99.
    r.Falha(!Vazio(l.UF) && l.cMun > 0 && UFDoMunicipio(l.cMun) != (l.UF == "EX" ? 99 : CodigoUF(l.UF)), m277);
  };
  local(n.Retirada,
        "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
        "276-Rejeição: Código Município do Local de Retirada: dígito inválido",
        "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
  local(n.Entrega, "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
        "278-Rejeição: Código Município do Local de Entrega: dígito inválido",
        "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");

  const TTransporta& t = n.Transp.Transporta;
  const std::string docT = qv::text::SemMascaraDocumento(t.CNPJCPF);
  // The length decides the kind of document: above 13 characters it is checked as CNPJ, up to 11
  // as CPF. The test for a blank field comes first, because the carrier is optional and an empty
  // text would otherwise go to the CPF check.
  r.Falha(!Vazio(t.CNPJCPF) && docT.size() > 13 && !ZIRoDFeUtil::ValidarCNPJ(docT),
          "542-Rejeição: CNPJ do Transportador inválido");
  r.Falha(!Vazio(t.CNPJCPF) && docT.size() <= 11 && !ZIRoDFeUtil::ValidarCPF(docT),
          "543-Rejeição: CPF do Transportador inválido");
  r.Falha(!Vazio(t.IE) && Vazio(t.UF), "559-Rejeição: UF do Transportador não informada");
  r.Falha(!Vazio(t.IE) && !ZIRoDFeUtil::ValidarIE(t.IE, t.UF), "544-Rejeição: IE do Transportador inválida");
}

// Rules for model 65 alone, mostly groups and values that an NFC-e must not carry. Home delivery
// changes several of them: it permits freight and makes the carrier's data mandatory instead of
// forbidden.
void GrupoB(const TNFe& n, dfe::TDateTime R, Relatorio& r) {
  const TIde& ide = n.Ide;
  const TTransp& tr = n.Transp;
  const TTransporta& t = tr.Transporta;
  const bool domicilio = ide.indPres == pcEntregaDomicilio;
  // R is the clock plus five minutes, so ten minutes before R is five minutes before the clock. At
  // 10:00, R is 10:05 and the limit is 9:55: a note issued at 9:54 fails. Offline emission is left
  // out of the list of types, since such notes are sent later than they are issued.
  r.Falha(ide.dEmi < R - 10 * kMinuto &&
              (ide.tpEmis == teNormal || ide.tpEmis == teSCAN || ide.tpEmis == teSVCAN || ide.tpEmis == teSVCRS),
          "704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
  r.Falha(ide.dSaiEnt != 0, "705-Rejeição: NFC-e com data de entrada/saída");
  r.Falha(ide.tpNF == tnEntrada, "706-Rejeição: NFC-e para operação de entrada");
  r.Falha(ide.idDest != doInterna, "707-NFC-e para operação interestadual ou com o exterior");
  r.Falha(ide.tpImp != tiNFCe && ide.tpImp != tiMsgEletronica, "709-Rejeição: NFC-e com formato de DANFE inválido");
  r.Falha(ide.tpEmis == teOffLine && n.Emit.EnderEmit.UF == "SP", "712-Rejeição: NF-e com contingência offline");
  r.Falha(ide.tpEmis == teSCAN, "782-Rejeição: NFC-e não é autorizada pelo SCAN");
  r.Falha(ide.tpEmis == teSVCAN || ide.tpEmis == teSVCRS, "783-Rejeição: NFC-e não é autorizada pela SVC");
  r.Falha(ide.finNFe != fnNormal, "715-Rejeição: Rejeição: NFC-e com finalidade inválida");
  r.Falha(ide.indFinal != cfConsumidorFinal, "716-Rejeição: NFC-e em operação não destinada a consumidor final");
  r.Falha(ide.indPres != pcPresencial && !domicilio, "717-Rejeição: NFC-e em operação não presencial");
  r.Falha(domicilio && n.Emit.EnderEmit.UF == "XX", "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
  r.Falha(ide.NFref.Count() > 0, "708-Rejeição: NFC-e não pode referenciar documento fiscal");
  r.Falha(!Vazio(n.Emit.IEST), "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
  // Either address will do for a home delivery: the failure needs both the delivery street and the
  // recipient's street to be blank.
  r.Falha(domicilio && Vazio(n.Entrega.xLgr) && Vazio(n.Dest.EnderDest.xLgr),
          "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
  r.Falha(n.Dest.indIEDest != inNaoContribuinte, "789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
  r.Falha(!Vazio(n.Dest.IE), "729-Rejeição: NFC-e com informação da IE do destinatário");
  r.Falha(!Vazio(n.Dest.ISUF), "730-Rejeição: NFC-e com Inscrição Suframa");
  r.Falha(tr.modFrete != mfSemFrete && !domicilio, "753-Rejeição: NFC-e com Frete");
  // This check and the next are opposites chosen by domicilio. Without home delivery a single
  // filled carrier field fails; with it the carrier's document and name must both be present.
  r.Falha(!domicilio && (!Vazio(t.CNPJCPF) || !Vazio(t.xNome) || !Vazio(t.IE) || !Vazio(t.xEnder) ||
                         !Vazio(t.xMun) || !Vazio(t.UF)),
          "754-Rejeição: NFC-e com dados do Transportador");
  r.Falha(domicilio && (Vazio(t.CNPJCPF) || Vazio(t.xNome)),
          "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
  const TretTransp& rt = tr.retTransp;
  r.Falha(rt.vServ > 0 || rt.vBCRet > 0 || rt.pICMSRet > 0 || rt.vICMSRet > 0 || !Vazio(rt.CFOP) || rt.cMunFG > 0,
          "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
  r.Falha(!Vazio(tr.veicTransp.placa) || !Vazio(tr.veicTransp.UF) || !Vazio(tr.veicTransp.RNTC),
          "756-Rejeição: NFC-e com dados do veículo de Transporte");
  r.Falha(tr.Reboque.Count() > 0, "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
  r.Falha(!Vazio(tr.vagao), "758-Rejeição: NFC-e com dados do Vagão de Transporte");
  r.Falha(!Vazio(tr.balsa), "759-Rejeição: NFC-e com dados da Balsa de Transporte");
  const TFat& f = n.Cobr.Fat;
  r.Falha(!Vazio(f.nFat) || f.vOrig > 0 || f.vDesc > 0 || f.vLiq > 0 || n.Cobr.Dup.Count() > 0,
          "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
  // For an NFC-e the payment group is required in each version; GrupoC makes the same demand only
  // from version 4.00 on.
  r.Falha(n.pag.Count() == 0, "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
  r.Falha(!Vazio(n.compra.xNEmp) || !Vazio(n.compra.xPed) || !Vazio(n.compra.xCont),
          "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
  r.Falha(!Vazio(n.cana.safra) || !Vazio(n.cana.ref) || n.cana.fordia.Count() > 0 || n.cana.deduc.Count() > 0,
          "763-Rejeição: NFC-e com dados de aquisição de Cana");
}

// Rules for models other than 65. Part of them depends on the layout version, and the invoice and
// instalment rules at the end are reached only by some notes.
void GrupoC(const TNFe& n, dfe::TDateTime R, Relatorio& r) {
  const TIde& ide = n.Ide;
  // The small margin keeps a version of 4.00 on the right side of the comparison despite
  // floating-point representation. GrupoE and GruposFGH use the same test, so the three have to
  // change together.
  const bool v4 = n.infNFe.Versao >= 4.0 - 1e-9;
  // No guard for a missing date is needed, as 0 - R is negative. The next two checks do need
  // dSaiEnt != 0, because an absent date would otherwise look very old and earlier than the
  // emission.
  r.Falha(ide.dSaiEnt - R > 30, "504-Rejeição: Data de Entrada/Saída posterior ao permitido");
  r.Falha(ide.dSaiEnt != 0 && R - ide.dSaiEnt > 30, "505-Rejeição: Data de Entrada/Saída anterior ao permitido");
  r.Falha(ide.dSaiEnt != 0 && ide.dSaiEnt < ide.dEmi, "506-Rejeição: Data de Saída menor que a Data de Emissão");
  r.Falha(ide.tpImp == tiNFCe || ide.tpImp == tiMsgEletronica, "710-Rejeição: NF-e com formato de DANFE inválido");
  r.Falha(ide.tpEmis == teOffLine, "711-Rejeição: NF-e com contingência offline");
  const bool complementar = ide.finNFe == fnComplementar;
  r.Falha(complementar && ide.NFref.Count() == 0, "254-Rejeição: NF-e complementar não possui NF referenciada");
  r.Falha(complementar && ide.NFref.Count() > 1, "255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
  // The count is tested here again because the two failures above do not leave the function;
  // NFref[0] is read only when exactly one reference exists.
  if (complementar && ide.NFref.Count() == 1) {
    const TNFrefCollectionItem& ref = ide.NFref[0];
    // The RefNF group decides when its CNPJ is filled, and RefNFP is looked at only otherwise. A
    // reference with neither document raises nothing.
    const bool c269 = !ref.RefNF.CNPJ.empty() ? ref.RefNF.CNPJ != n.Emit.CNPJCPF
                                              : (!ref.RefNFP.CNPJCPF.empty() && ref.RefNFP.CNPJCPF != n.Emit.CNPJCPF);
    r.Falha(c269, "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
    const int uf = CodigoUF(n.Emit.EnderEmit.UF);
    // The same choice as above, made by the note number: RefNF when it has one, then RefNFP, and
    // no failure when neither has.
    const bool c678 = ref.RefNF.nNF > 0 ? ref.RefNF.cUF != uf : (ref.RefNFP.nNF > 0 && ref.RefNFP.cUF != uf);
    r.Falha(c678, "678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
  }
  r.Falha(ide.finNFe == fnDevolucao && ide.NFref.Count() == 0,
          "321-Rejeição: NF-e devolução não possui NF referenciada");
  r.Falha(ide.indPres == pcEntregaDomicilio, "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
  const std::string dest = qv::text::SemMascaraDocumento(n.Dest.CNPJCPF);
  r.Falha(!dest.empty() && dest.size() <= 11 && !ZIRoDFeUtil::ValidarCPF(dest),
          "237-Rejeição: CPF do destinatário inválido");
  r.Falha(ide.idDest == doInterestadual && Vazio(n.Dest.CNPJCPF),
          "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
  r.Falha(ide.idDest == doInterna && !Vazio(n.Dest.idEstrangeiro) && ide.indFinal != cfConsumidorFinal,
          "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
  r.Falha(Vazio(n.Dest.xNome), "724-Rejeição: NF-e sem o nome do destinatário");
  r.Falha(Vazio(n.Dest.EnderDest.xLgr), "726-Rejeição: NF-e sem a informação de endereço do destinatário");
  r.Falha(n.Dest.EnderDest.UF == "EX" && n.Dest.EnderDest.cMun != 9999999,
          "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
  r.Falha(ide.idDest == doExterior && n.Dest.EnderDest.UF != "EX",
          "727-Rejeição: Operação com Exterior e UF diferente de EX");
  r.Falha(ide.idDest == doInterestadual && n.Dest.EnderDest.UF == "EX",
          "771-Rejeição: Operação Interestadual e UF de destino com EX");
  // A buyer from another state is accepted in an internal operation as long as the sale is in
  // person.
  r.Falha(ide.idDest == doInterna && n.Dest.EnderDest.UF != n.Emit.EnderEmit.UF && ide.indPres != pcPresencial,
          "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
  r.Falha(ide.idDest == doExterior && n.Dest.indIEDest != inNaoContribuinte,
          "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
  // The payment group changes meaning with the version: required from 4.00 on and forbidden before
  // it, so a note has to meet exactly one of these two checks.
  r.Falha(v4 && n.pag.Count() == 0, "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
  r.Falha(!v4 && n.pag.Count() > 0, "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
  r.Falha(v4 && ide.indPres == pcPresencialForaEstabelecimento && ide.NFref.Count() == 0,
          "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
          "referenciada");
  const TveicTransp& vt = n.Transp.veicTransp;
  r.Falha(v4 && ide.idDest == doInterestadual &&
              (!Vazio(vt.placa) || !Vazio(vt.UF) || !Vazio(vt.RNTC) || n.Transp.Reboque.Count() > 0),
          "868-Rejeição: Grupos Veículo Transporte e Reboque não devem ser informados");

  // What follows applies only to version 4.00 notes of normal or complementary purpose. A rule for
  // all notes must be placed above this line, or it will be skipped for the others.
  if (!v4 || (ide.finNFe != fnNormal && ide.finNFe != fnComplementar)) return;
  const TFat& f = n.Cobr.Fat;
  r.Falha(f.vOrig < f.vDesc, "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
  // Currency values are compared exactly, without tolerance: 100.00 less 10.00 must be declared as
  // 90.00. A note without an invoice passes with 0 = 0 - 0.
  r.Falha(f.vLiq != f.vOrig - f.vDesc,
          "896-Rejeição: Valor Líquido da Fatura difere do Valor Original menos o Valor do Desconto");
  // The time is dropped so that an instalment due on the day of emission passes: a due date at
  // midnight is earlier than an emission at 15:00 of the same day.
  const dfe::TDateTime diaEmissao = dfe::DatePart(ide.dEmi);
  // Starting from the emission day gives the first instalment something to be compared with; if it
  // is due before that day, it is reported by both 894 and 867.
  dfe::TDateTime anterior = diaEmissao;
  Currency soma;
  for (int i = 0; i < n.Cobr.Dup.Count(); ++i) {
    const TDupCollectionItem& d = n.Cobr.Dup[i];
    r.Falha(d.nDup.empty(), "857-Rejeição: Número da parcela inválido ou não informado");
    r.Falha(d.dVenc < diaEmissao,
            "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
    r.Falha(d.dVenc < anterior,
            "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
            "anterior");
    // Moves on even after a failure, so each instalment is compared with its direct predecessor.
    // With due days 20, 15 and 17, only the 15 is reported, because 17 is then compared with 15.
    anterior = d.dVenc;
    soma = soma + d.vDup;
  }
  // Reports a sum that falls short: with vLiq at 100.00, three instalments of 33.33 give 99.99 and
  // fail. The second comparison still covers the invoice when vLiq is zero.
  r.Falha(n.Cobr.Dup.Count() > 0 && ((f.vLiq > 0 && soma < f.vLiq) || soma < f.vOrig - f.vDesc),
          "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
}

// Checks the documents of those authorised to download the XML. Up to 11 characters goes to the
// CPF check, an empty document included, and anything longer to the CNPJ check.
void GrupoD(const TNFe& n, Relatorio& r) {
  for (int i = 0; i < n.autXML.Count(); ++i) {
    const std::string d = qv::text::SemMascaraDocumento(n.autXML[i].CNPJCPF);
    r.Falha(d.size() <= 11 && !ZIRoDFeUtil::ValidarCPF(d), "325-Rejeição: CPF autorizado para download inválido");
    r.Falha(d.size() > 11 && !ZIRoDFeUtil::ValidarCNPJ(d), "323-Rejeição: CNPJ autorizado para download inválido");
  }
}

// The cProdANP value that switches on the GLP rules of GrupoE.
constexpr int kGLP = 210203001;

// Goes through the items once, both reporting broken rules and adding the item's values to s. The
// sums are made even for an item that has failed, so the comparison of totals in GruposFGH still
// sees the whole note.
void GrupoE(const TNFe& n, Relatorio& r, Somas& s) {
  const bool nfce = n.Ide.modelo == 65;
  const bool v4 = n.infNFe.Versao >= 4.0 - 1e-9;
  const bool normal = n.Ide.finNFe == fnNormal;
  for (int i = 0; i < n.Det.Count(); ++i) {
    const TDetCollectionItem& det = n.Det[i];
    const TProd& p = det.Prod;
    const TImposto& imp = det.Imposto;
    const TICMS& icms = imp.ICMS;
    const int k = p.nItem;
    // An item is a service when its NCM is "00" or it has a service-list code. This waives the
    // full NCM, sends PIS and COFINS to the service totals and normally keeps the item out of
    // vProd.
    const bool servico = p.NCM == "00" || !Vazio(imp.ISSQN.cListServ);
    const std::string cfop = qv::text::SoDigitos(p.CFOP);
    const auto cst = icms.CST;

    r.FalhaItem(!servico && p.NCM.size() < 8, "777-Rejeição: Obrigatória a informação do NCM completo [nItem: ", k);
    if (nfce) {
      r.FalhaItem(icms.CSOSN == csosn101 || icms.CSOSN == csosn201 || icms.CSOSN == csosn202 ||
                      icms.CSOSN == csosn203,
                  "383-Rejeição: NFC-e Item com CSOSN indevido [nItem: ", k);
      r.FalhaItem(cst == cst10 || cst == cst30 || cst == cst50 || cst == cst51 || cst == cst70,
                  "766-Rejeição: NFC-e Item com CST indevido [nItem: ", k);
      // Exact membership of a four-digit code: "510" or "0251" are not in the list.
      static const char* const kCFOPNFCe[] = {"5101", "5102", "5103", "5104", "5115", "5405",
                                              "5656", "5667", "5933", "5949"};
      bool cfopOk = false;
      for (const char* c : kCFOPNFCe) cfopOk = cfopOk || cfop == c;
      r.FalhaItem(!cfopOk, "725-Rejeição: NFC-e com CFOP inválido [nItem: ", k);
      r.FalhaItem(p.IndTot == itNaoSomaTotalNFe,
                  "774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ", k);
      r.FalhaItem(!p.veicProd.chassi.empty(), "736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ", k);
      r.FalhaItem(p.med.Count() > 0, "737-Rejeição: NFC-e com grupo de Medicamentos [nItem: ", k);
      r.FalhaItem(p.arma.Count() > 0, "738-Rejeição: NFC-e com grupo de Armamentos [nItem: ", k);
      r.FalhaItem(!p.nRECOPI.empty(), "348-Rejeição: NFC-e com grupo RECOPI [nItem: ", k);
      // CST 51 is also in the list of rule 766 above, so such an item yields two messages.
      r.FalhaItem(cst == cst51, "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ", k);
      r.FalhaItem(cst == cstPart10 || cst == cstPart90, "741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ",
                  k);
      const TIPI& ipi = imp.IPI;
      r.FalhaItem(!ipi.cEnq.empty() || ipi.vBC != 0 || ipi.qUnid != 0 || ipi.vUnid != 0 || ipi.pIPI != 0 ||
                      ipi.vIPI != 0,
                  "742-Rejeição: NFC-e com grupo do IPI [nItem: ", k);
      const TII& ii = imp.II;
      // rfind with position 0 is a starts-with test: "3102" matches and "5103" does not. A CFOP
      // beginning with 3 marks an import, and GrupoE uses the same test for s.importacao.
      r.FalhaItem(ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 || p.CFOP.rfind("3", 0) == 0,
                  "743-Rejeição: NFC-e com grupo do II [nItem: ", k);
      const TPISST& ps = imp.PISST;
      r.FalhaItem(ps.vBc > 0 || ps.pPis > 0 || ps.qBCProd > 0 || ps.vAliqProd > 0 || ps.vPIS > 0,
                  "746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ", k);
      const TCOFINSST& cs = imp.COFINSST;
      r.FalhaItem(cs.vBC > 0 || cs.pCOFINS > 0 || cs.qBCProd > 0 || cs.vAliqProd > 0 || cs.vCOFINS > 0,
                  "749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ", k);
    } else if (v4) {
      r.FalhaItem(p.comb.cProdANP == kGLP && p.comb.vPart <= 0,
                  "856-Rejeição: Campo valor de partida não preenchido para produto GLP [nItem: ", k);
    }
    // The arithmetic of the item is checked only for notes of normal purpose; in other purposes
    // the value need not follow from price and quantity.
    if (normal) {
      // One cent of rounding is allowed. 3 units at 3.333 give 9.999 and match a declared 10.00,
      // while 100 units at 0.333 give 33.30 and fail against 33.33.
      r.FalhaItem(Difere(p.vUnCom * p.qCom.ToDouble(), p.vProd.ToDouble(), 0.01),
                  "629-Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade "
                  "Comercial [nItem: ",
                  k);
      r.FalhaItem(Difere(p.vUnTrib * p.qTrib.ToDouble(), p.vProd.ToDouble(), 0.01),
                  "630-Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade "
                  "Tributável [nItem: ",
                  k);
      // Only for the CSTs listed must the tax equal base times rate. A base of 150.00 at 18 gives
      // 27.00, so 27.01 is still accepted and 27.02 is not.
      r.FalhaItem((cst == cst00 || cst == cst10 || cst == cst20 || cst == cst70) &&
                      Difere(icms.vBC.ToDouble() * icms.pICMS.ToDouble() / 100, icms.vICMS.ToDouble(), 0.01),
                  "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ", k);
    }
    r.FalhaItem(icms.motDesICMS == mdiSuframa && n.Dest.ISUF.empty(),
                "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ", k);
    const TISSQN& iss = imp.ISSQN;
    // One ISSQN value above zero, or a service code, is enough to require the issuer's municipal
    // registration.
    r.FalhaItem(n.Emit.IM.empty() && (iss.vBC > 0 || iss.vAliq > 0 || iss.vISSQN > 0 || iss.cMunFG > 0 ||
                                      !Vazio(iss.cListServ)),
                "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ", k);
    r.FalhaItem(iss.cMunFG > 0 && !ZIRoDFeUtil::ValidarMunicipio(iss.cMunFG),
                "287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ", k);
    if (v4) {
      // The two GTIN blocks mirror each other: each code is validated only when really given, and
      // each then requires the other. Together they demand that both codes are real or that both
      // are absent.
      if (!EhGTINVazio(p.cEAN)) {
        r.FalhaItem(!ZIRoDFeUtil::ValidarGTIN(p.cEAN), "611-Rejeição: GTIN (cEAN) inválido [nItem: ", k);
        r.FalhaItem(!ZIRoDFeUtil::ValidarPrefixoGTIN(p.cEAN), "882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ",
                    k);
        r.FalhaItem(EhGTINVazio(p.cEANTrib),
                    "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ", k);
      }
      if (!EhGTINVazio(p.cEANTrib)) {
        r.FalhaItem(!ZIRoDFeUtil::ValidarGTIN(p.cEANTrib),
                    "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ", k);
        r.FalhaItem(!ZIRoDFeUtil::ValidarPrefixoGTIN(p.cEANTrib),
                    "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ", k);
        r.FalhaItem(EhGTINVazio(p.cEAN),
                    "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ", k);
      }
      // Looks for an empty field, not for a missing GTIN: "SEM GTIN" passes, because the absence
      // has then been stated.
      r.FalhaItem(p.cEAN.empty(), "889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ", k);
      r.FalhaItem(p.indEscala == ieNaoRelevante && p.CNPJFab.empty(),
                  "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
                  "[nItem: ",
                  k);
      r.FalhaItem(!p.CNPJFab.empty() && !ZIRoDFeUtil::ValidarCNPJ(p.CNPJFab),
                  "489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ", k);
      // The unit is compared in capitals, so "kg" and "Kg" are accepted as well.
      r.FalhaItem(p.comb.cProdANP == kGLP && qv::text::Maiusculas(p.uTrib) != "KG",
                  "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ", k);
      for (int j = 0; j < p.rastro.Count(); ++j) {
        const TRastroCollectionItem& ra = p.rastro[j];
        r.FalhaItem(ra.dFab > n.Ide.dEmi, "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ",
                    k);
        r.FalhaItem(ra.dFab > ra.dVal, "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ",
                    k);
      }
      static const char* const kCFOPSemRastro[] = {"5922", "6922", "5118", "6118", "5119", "6119", "5120", "6120"};
      bool cfopSemRastro = false;
      for (const char* c : kCFOPSemRastro) cfopSemRastro = cfopSemRastro || cfop == c;
      // Traceability is demanded only for outgoing notes of normal purpose, not sold by internet
      // or telephone and with a CFOP outside the list above. The check runs once for each medicine
      // entry, so an item with two of them gets the message twice.
      for (int j = 0; j < p.med.Count(); ++j)
        r.FalhaItem(!p.med[j].cProdANVISA.empty() && p.rastro.Count() == 0 && normal &&
                        n.Ide.indPres != pcInternet && n.Ide.indPres != pcTeleatendimento && !cfopSemRastro &&
                        n.Ide.tpNF == tnSaida,
                    "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: ",
                    k);
      r.FalhaItem(p.comb.cProdANP != kGLP && (p.comb.pGLP > 0 || p.comb.pGNn > 0 || p.comb.pGNi > 0),
                  "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente "
                  "de GLP [nItem: ",
                  k);
      // The three percentages must add up to exactly 100 in Currency: 60 + 25 + 15 passes and 60 +
      // 25 + 14.99 fails.
      r.FalhaItem(p.comb.cProdANP == kGLP && p.comb.pGLP + p.comb.pGNn + p.comb.pGNi != Currency::FromInt(100),
                  "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 "
                  "[nItem: ",
                  k);
    }

    // From here on the item only feeds the totals. This part stands outside the version and model
    // branches so that the sums are complete for each kind of note.
    s.vTotTrib = s.vTotTrib + imp.vTotTrib;
    s.vFrete = s.vFrete + p.vFrete;
    s.vSeg = s.vSeg + p.vSeg;
    s.vOutro = s.vOutro + p.vOutro;
    s.vDesc = s.vDesc + p.vDesc;
    s.vII = s.vII + imp.II.vII;
    s.vIPI = s.vIPI + imp.IPI.vIPI;
    s.vIPIDevol = s.vIPIDevol + det.vIPIDevol;
    s.vICMSDeson = s.vICMSDeson + icms.vICMSDeson;
    if (servico) {
      s.vPISServ = s.vPISServ + imp.PIS.vPIS;
      s.vCOFINSServ = s.vCOFINSServ + imp.COFINS.vCOFINS;
    } else {
      s.vPIS = s.vPIS + imp.PIS.vPIS;
      s.vCOFINS = s.vCOFINS + imp.COFINS.vCOFINS;
    }
    // An item marked as not part of the total still contributes its freight, discount and other
    // values added above; only its product value, ICMS, FCP and ST amounts are left out.
    if (p.IndTot == itSomaTotalNFe) {
      s.vBC = s.vBC + icms.vBC;
      s.vICMS = s.vICMS + icms.vICMS;
      s.vBCST = s.vBCST + icms.vBCST;
      s.vICMSST = s.vICMSST + icms.vICMSST;
      s.vFCP = s.vFCP + icms.vFCP;
      s.vFCPST = s.vFCPST + icms.vFCPST;
      s.vFCPSTRet = s.vFCPSTRet + icms.vFCPSTRet;
      // PIS-ST counts only when the item declares that it is part of the note total; COFINS-ST
      // follows the same rule with its own indicator.
      if (imp.PISST.indSomaPISST == ispPISSTCompoe) s.vPISST = s.vPISST + imp.PISST.vPIS;
      if (imp.COFINSST.indSomaCOFINSST == iscCOFINSSTCompoe) s.vCOFINSST = s.vCOFINSST + imp.COFINSST.vCOFINS;
      // The value of services reaches the expected total through ISSQNtot.vServ in GruposFGH, so
      // adding it here too would count it twice. Adjustment notes are the exception and include
      // service items.
      if (!servico || n.Ide.finNFe == fnAjuste) s.vProd = s.vProd + p.vProd;
    }
    s.faturamentoDireto = s.faturamentoDireto || p.veicProd.tpOP == toFaturamentoDireto;
    s.importacao = s.importacao || p.CFOP.rfind("3", 0) == 0;
    // Remembers fuel consumed in a state other than the issuer's, which lifts rule 772 in
    // GruposFGH. Before version 4.00 it stays false.
    s.outraUFConsumo = s.outraUFConsumo || (v4 && !p.comb.UFcons.empty() && p.comb.UFcons != n.Emit.EnderEmit.UF);
  }
}

// Compares the sums made by GrupoE with the totals declared in the note, then the payments with
// the note's value. It needs s completely filled; with an empty Somas a note with nonzero totals
// would fail.
void GruposFGH(const TNFe& n, Relatorio& r, const Somas& s) {
  const TIde& ide = n.Ide;
  const bool nfce = ide.modelo == 65;
  const bool v4 = n.infNFe.Versao >= 4.0 - 1e-9;
  // An interstate operation may not stay within the issuer's state. The rule gives way when fuel
  // is consumed in another state, when recipient and issuer are the same, or when the delivery is
  // not in the issuer's state.
  r.Falha(!s.outraUFConsumo && ide.idDest == doInterestadual && n.Dest.EnderDest.UF == n.Emit.EnderEmit.UF &&
              n.Dest.CNPJCPF != n.Emit.CNPJCPF && n.Entrega.UF == n.Emit.EnderEmit.UF,
          "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");

  const TICMSTot& t = n.Total.ICMSTot;
  const Currency servicos = n.Total.ISSQNtot.vServ;
  // The expected value of the note. Direct billing leaves out ICMS-ST, FCP-ST and returned IPI.
  // With products 100, ST 8, freight 10 and discount 5, it is 105 for direct billing and 113
  // otherwise.
  const Currency N = s.faturamentoDireto
                         ? s.vProd + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + servicos + s.vPISST +
                               s.vCOFINSST - (s.vDesc + s.vICMSDeson)
                         : s.vProd + s.vICMSST + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + servicos +
                               s.vFCPST + s.vIPIDevol + s.vPISST + s.vCOFINSST - (s.vDesc + s.vICMSDeson);
  r.Falha(s.vBC != t.vBC, "531-Rejeição: Total da BC ICMS difere do somatório dos itens");
  r.Falha(s.vICMS != t.vICMS, "532-Rejeição: Total do ICMS difere do somatório dos itens");
  r.Falha(s.vICMSDeson != t.vICMSDeson, "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
  r.Falha(s.vBCST != t.vBCST, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
  r.Falha(s.vICMSST != t.vST, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
  // Products are compared with a tolerance just under a cent, unlike the other item totals here,
  // which must match exactly: 0.005 passes and 0.01 fails.
  r.Falha(Difere(s.vProd.ToDouble(), t.vProd.ToDouble(), 0.009),
          "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
  r.Falha(s.vFrete != t.vFrete, "535-Rejeição: Total do Frete difere do somatório dos itens");
  r.Falha(s.vSeg != t.vSeg, "536-Rejeição: Total do Seguro difere do somatório dos itens");
  r.Falha(s.vDesc != t.vDesc, "537-Rejeição: Total do Desconto difere do somatório dos itens");
  r.Falha(s.vII != t.vII, "601-Rejeição: Total do II difere do somatório dos itens");
  r.Falha(s.vIPI != t.vIPI, "538-Rejeição: Total do IPI difere do somatório dos itens");
  r.Falha(s.vPIS != t.vPIS, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
  r.Falha(s.vCOFINS != t.vCOFINS, "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
  r.Falha(s.vOutro != t.vOutro, "604-Rejeição: Total do vOutro difere do somatório dos itens");
  r.Falha(s.vPISServ != n.Total.ISSQNtot.vPIS,
          "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN");
  r.Falha(s.vCOFINSServ != n.Total.ISSQNtot.vCOFINS,
          "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN");
  r.Falha(s.vFCP != t.vFCP, "861-Rejeição: Total do FCP difere do somatório dos itens");
  // The ST and returned-IPI totals are compared only for notes other than NFC-e, whereas FCP above
  // is compared for both models.
  if (!nfce) {
    r.Falha(s.vFCPST != t.vFCPST, "862-Rejeição: Total do FCP ST difere do somatório dos itens");
    r.Falha(s.vFCPSTRet != t.vFCPSTRet,
            "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos "
            "itens");
    r.Falha(s.vIPIDevol != t.vIPIDevol, "863-Rejeição: Total do IPI devolvido difere do somatório dos itens");
  }
  // Two totals are accepted, with the relieved ICMS deducted or added back: if N is 95.00 and
  // vICMSDeson is 5.00, both 95.00 and 100.00 pass. A note with one import item is exempt from
  // this check.
  r.Falha(!s.importacao && Difere(N.ToDouble(), t.vNF.ToDouble(), 0.009) &&
              Difere((N + s.vICMSDeson).ToDouble(), t.vNF.ToDouble(), 0.009),
          "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
  r.Falha(s.vTotTrib != t.vTotTrib,
          "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");

  // P is the sum of all payments, and semPagamento notes whether one of them is of the kind "no
  // payment".
  Currency P;
  bool semPagamento = false;
  for (int i = 0; i < n.pag.Count(); ++i) {
    P = P + n.pag[i].vPag;
    semPagamento = semPagamento || n.pag[i].tPag == fpSemPagamento;
  }
  const Currency troco = n.pag.vTroco;
  // An NFC-e before version 4.00 must have payments equal to the note's value. From 4.00 on the
  // payments may exceed it, provided the change accounts for the difference.
  if (nfce && !v4) {
    r.Falha(P != t.vNF, "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
  } else if (v4 && (ide.finNFe == fnNormal || ide.finNFe == fnComplementar)) {
    if (nfce) {
      r.Falha(semPagamento, "899-Rejeição: Informado incorretamente o campo meio de pagamento");
      r.Falha(t.vNF > P, "865-Rejeição: Total dos pagamentos menor que o total da nota");
    }
    // Paying more than the note's value is fine only if change is declared. This and the next rule
    // also apply to an NF-e of version 4.00; only the two rules above belong to the NFC-e alone.
    r.Falha(troco == Currency() && P > t.vNF,
            "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota");
    // The payments less the change must give the note's value exactly: 100.00 paid with 12.50 of
    // change requires a note of 87.50.
    r.Falha(troco > 0 && t.vNF != P - troco, "869-Rejeição: Valor do troco incorreto");
  } else if (v4 && ide.finNFe == fnDevolucao) {
    // A return note moves no money, so each payment entry must say "no payment"; each one that
    // does not adds its own message.
    for (int i = 0; i < n.pag.Count(); ++i)
      r.Falha(n.pag[i].tPag != fpSemPagamento,
              "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
  }
}

}  // namespace detail_regras

// Returns true and clears Erros when no rule is broken. Otherwise it returns false and replaces
// Erros with a heading that names the note number, followed by one message per line. The note
// itself is not changed.
bool Validar(const TNFe& NFe, TZIRoNFe& Componente, std::string& Erros) {
  using namespace detail_regras;
  TConfiguracoesNFe& conf = Componente.Configuracoes();
  const dfe::TDateTime T = ZIRoDFeUtil::ObterDataHoraFusoConfigurado(Componente);
  // Gives the issuer's clock five minutes of tolerance. The same R is handed to each group that
  // checks dates, so one run judges all dates against a single moment.
  const dfe::TDateTime R = T + 5 * kMinuto;
  Relatorio r;
  Somas s;
  // The order of these calls is the order of the messages in Erros. GrupoE has to stay before
  // GruposFGH, which reads the sums that it leaves in s.
  GrupoA(NFe, conf, R, r);
  if (NFe.Ide.modelo == 65)
    GrupoB(NFe, R, r);
  else
    GrupoC(NFe, R, r);
  GrupoD(NFe, r);
  GrupoE(NFe, r, s);
  GruposFGH(NFe, r, s);
  if (r.texto.empty()) {
    Erros.clear();
    return true;
  }
  Erros = "Erro(s) nas Regras de negócios da nota: " + std::to_string(NFe.Ide.nNF) + "\r\n" + r.texto;
  return false;
}

}  // namespace nfe::regrasNFe
