/*
 * Copies one CT-e record, its lists and the company's row into the engine's document, group by
 * group. PreencheCte drives the work: identification and complement, then issuer, parties, values
 * and taxes, and last the groups that depend on TIPOCTE. The groups share the document itself as
 * state, so order matters: Identificacao stores the service taker in d.ide, and Parte later
 * compares each role with it. Many codes are range-checked before they are cast to an engine enum,
 * and one out of range leaves the field as the document had it. Amounts are taken from the record;
 * the taxes are not calculated again here.
 */
#include "fiscal/cte/envio/PreencheCte.h"
#include "fiscal/cte/envio/PreencheCteInterno.h"

#include "core/data/ClasseBase.h"
#include "engines/cte/CTe.h"
#include "fiscal/cte/modelo/CamposPartesCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeVariant.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "platform/text/Texto.h"

#include <cctype>

namespace qv::cte {

using qv::core::TClasseBase;
using qv::data::Currency;
using qv::data::Variant;
namespace dc = dfeConversao;
namespace eng = ::cte;

namespace preenche_detail {

// ---- header ----

void Identificacao(const TCte& r, eng::TCTe& d, const TContextoCte& ctx);

void Tomador4(const TCte& r, eng::TCTe& d, const TContextoCte& ctx);

// Delivery date and hour each use a numeric type that selects one sub-group: 0 for none, 1 to 3
// for a single value, 4 for a start and end pair. Any other number fills no sub-group.
void Complemento(const TCte& r, eng::TCTe& d) {
  auto& c = d.Compl;
  c.xCaracAd = Trim(S(r, "CARACADDTRASNPORTE"));
  c.xCaracSer = Trim(S(r, "CARACADDSERVICO"));
  const int tipoData = Int(r, "TIPODATAPERIODO");
  if (tipoData >= 0 && tipoData <= 4) c.Entrega.TipoData = static_cast<eng::TpcteTipoDataPeriodo>(tipoData);
  if (tipoData == 0) c.Entrega.semData.tpPer = eng::tdSemData;
  else if (tipoData >= 1 && tipoData <= 3) {
    // The same number goes to Entrega.TipoData and to the chosen sub-group's tpPer, so the two
    // must be set together. With TIPODATAPERIODO 2, both hold 2 and dProg takes DATAINICIO;
    // DATAFIM is read only for type 4.
    c.Entrega.comData.tpPer = static_cast<eng::TpcteTipoDataPeriodo>(tipoData);
    c.Entrega.comData.dProg = Data(r, "DATAINICIO");
  } else if (tipoData == 4) {
    c.Entrega.noPeriodo.tpPer = eng::tdNoPeriodo;
    c.Entrega.noPeriodo.dIni = Data(r, "DATAINICIO");
    c.Entrega.noPeriodo.dFim = Data(r, "DATAFIM");
  }
  const int tipoHora = Int(r, "TIPOHORA");
  if (tipoHora >= 0 && tipoHora <= 4) c.Entrega.TipoHora = static_cast<eng::TpcteTipoHorarioIntervalo>(tipoHora);
  if (tipoHora == 0) c.Entrega.semHora.tpHor = eng::thSemHorario;
  else if (tipoHora >= 1 && tipoHora <= 3) {
    c.Entrega.comHora.tpHor = static_cast<eng::TpcteTipoHorarioIntervalo>(tipoHora);
    c.Entrega.comHora.hProg = Data(r, "HORAINICIAL");
  } else if (tipoHora == 4) {
    c.Entrega.noInter.tpHor = eng::thNoIntervalo;
    c.Entrega.noInter.hIni = Data(r, "HORAINICIAL");
    c.Entrega.noInter.hFim = Data(r, "HORAFINAL");
  }
  c.xObs = S(r, "OBSGERAL");
  // The legal note is appended to the user's own text, so it has to come after xObs is assigned;
  // the leading semicolon separates the two.
  if (Trim(S(r, "CODIGOCST")) == "41")
    c.xObs += ";Documento emitido por ME ou EPP optante pelo Simples Nacional;Não gera direito a crédito fiscal de ICMS";
}

// Reads a row of the address register, whose field names differ from those the CT-e record uses
// for its own copy of an address. Parte calls it when the party points to a registered address.
void EnderecoDe(const TClasseBase& e, eng::TEndereco& endereco) {
  endereco.xLgr = S(e, "LOGRADOURO");
  endereco.nro = S(e, "NUMERO");
  endereco.xCpl = S(e, "COMPLEMENTOENDERECO");
  endereco.xBairro = S(e, "BAIRRO");
  endereco.cMun = Int(e, "CODMUNICIPIO");
  endereco.xMun = S(e, "MUNICIPIO");
  endereco.CEP = Cep(S(e, "CEP"));
  endereco.UF = S(e, "UF");
  endereco.cPais = Int(e, "CODPAIS");
  endereco.xPais = S(e, "NOMEPAIS");
}

void Emitente(eng::TCTe& d, const TContextoCte& ctx) {
  // Without an empresa callback each field reads as empty text, so the group can be filled without
  // calling an empty std::function, which would throw.
  auto e = [&](std::string_view n) { return ctx.empresa ? ctx.empresa(n) : std::string(); };
  auto& m = d.emit;
  m.IE = e("IE");
  m.CNPJ = SemMascara(e("CNPJ"));
  m.xNome = e("RAZAO");
  m.xFant = e("FANTASIA");
  auto& a = m.enderEmit;
  a.fone = e("TELEFONE");
  a.xLgr = e("ENDERECO");
  a.nro = e("NUMERO");
  a.xCpl = e("COMPLEMENTO");
  a.xBairro = e("BAIRRO");
  a.CEP = Cep(e("CEP"));
  a.cMun = IntTexto(e("CODMUNICIPIO"));
  a.xMun = e("CIDADE");
  a.UF = e("UF");
  // Several tax regimes share one CRT: 1, 2 and 5 all give crtRegimeNormal, while 3, 4 and 6 have
  // one each. An unlisted regime leaves CRT as it was.
  switch (IntTexto(e("TIPOIMPOSTO"))) {
    case 1: case 2: case 5: m.CRT = eng::crtRegimeNormal; break;
    case 3: m.CRT = eng::crtSimplesNacional; break;
    case 4: m.CRT = eng::crtSimplesNacionalMEI; break;
    case 6: m.CRT = eng::crtSimplesExcessoReceita; break;
    default: break;
  }
}

void ResponsavelTecnico(eng::TCTe& d, const TContextoCte& ctx) {
  d.infRespTec.CNPJ = ctx.respTec.CNPJ;
  d.infRespTec.xContato = ctx.respTec.xContato;
  d.infRespTec.email = ctx.respTec.email;
  d.infRespTec.fone = ctx.respTec.fone;
}

// One party of the record: the names it keeps its fields under and the role it plays.
struct Papel {
  // Not owned, and Parte dereferences it unchecked, so it must point to a field-name table that
  // outlives the call, such as the campos constants.
  const campos::ParteCTe* nomes;
  // Compared with the taker stored in the document, to find out whether this party pays for the
  // service.
  eng::TpcteTomador tomador;
  // The flags switch on what differs by role: remetente the sender's IE rule, destinatario the
  // SUFRAMA registration, fantasia the trade name. They are passed by position, so their order
  // matters to the callers.
  bool remetente = false, destinatario = false, fantasia = false;
};

// Fills one party and its address with the same steps for every role; Papel supplies the field
// names and the exceptions. Identificacao must have set toma03.Toma before this runs, or the
// taker's IE indicator would be decided against the wrong role.
void Parte(const TCte& r, eng::TCTe& d, const TContextoCte& ctx, const Papel& p, eng::TParte& parte,
           eng::TEndereco& endereco) {
  const campos::ParteCTe& c = *p.nomes;
  auto f = [&](const char* campo) { return S(r, campo); };
  // A party without a positive key is absent from the record: nothing is written, not even the
  // taker's IE indicator.
  if (I(r, c.codigo) <= 0) return;
  // A filled CNPJ makes the party a company, even if a CPF is filled too. The choice also decides
  // which IE and contributor fields are read below.
  const bool juridica = !Trim(f(c.cnpj)).empty();
  if (juridica) {
    parte.xNome = f(c.razaoSocial);
    parte.CNPJCPF = SemMascara(f(c.cnpj));
    const std::string ie = Trim(f(c.ieJuridica));
    // A sender's IE is written whenever there is one. The other roles write it only when their
    // contributor flag is "C", and ISENTO otherwise.
    if (p.remetente) parte.IE = ie.empty() ? "ISENTO" : ie;
    else parte.IE = Trim(f(c.contribuinteJuridico)) == "C" ? ie : "ISENTO";
  } else {
    parte.xNome = f(c.nome);
    parte.CNPJCPF = SemMascara(f(c.cpf));
    const std::string ie = Trim(f(c.ieFisica));
    parte.IE = ie.empty() ? "ISENTO" : ie;
  }
  // Only the party that takes the service sets indIEToma. Flag "I" gives exempt and "N"
  // non-contributor; any other content, blank included, counts as contributor.
  if (d.ide.toma03.Toma == p.tomador) {
    const std::string letra = Trim(f(juridica ? c.contribuinteJuridico : c.contribuinteFisico));
    d.ide.indIEToma = letra == "I" ? dc::inIsento : letra == "N" ? dc::inNaoContribuinte : dc::inContribuinte;
  }
  if (p.destinatario && juridica) {
    const std::string uf = Trim(f(c.uf));
    const auto mun = I(r, c.codMunicipio);
    // The cast is unchecked: it holds because the destinatario flag is passed only together with
    // d.dest. Four states qualify whole, AP just for the two listed municipality codes; elsewhere
    // ISUF is not written.
    if (uf == "AC" || uf == "AM" || uf == "RO" || uf == "RR" || (uf == "AP" && (mun == 1600303 || mun == 1600600)))
      static_cast<eng::TDest&>(parte).ISUF = f(c.suframa);
  }
  // For a party without CNPJ this is the same field that gave xNome, so both names come out equal.
  if (p.fantasia) parte.xFant = f(c.nome);
  parte.fone = f(c.fone);
  const auto codEndereco = I(r, c.codEndereco);
  if (codEndereco > 0) {
    // A registered address takes the place of the one in the record. If the key finds no row, the
    // function returns with the address untouched and does not turn to the record's own address
    // fields, which serve only parties without an address key.
    auto e = ctx.endereco ? ctx.endereco(codEndereco) : EnderecoDoCadastro(codEndereco);
    if (!e || I(*e, "CODIGO") <= 0) return;
    EnderecoDe(*e, endereco);
    return;
  }
  endereco.xLgr = f(c.endereco);
  endereco.nro = f(c.numero);
  endereco.xCpl = f(c.complemento);
  endereco.xBairro = f(c.bairro);
  endereco.cMun = Int(r, c.codMunicipio);
  endereco.xMun = f(c.municipio);
  endereco.CEP = Cep(f(c.cep));
  endereco.UF = f(c.uf);
  endereco.cPais = Int(r, c.codPais);
  endereco.xPais = f(c.pais);
}

void Tomador4(const TCte& r, eng::TCTe& d, const TContextoCte& ctx) {
  // The engine keeps the "others" taker in the document's toma group.
  Parte(r, d, ctx, {&campos::kTomador4, eng::tmOutros, false, false, true}, d.toma, d.toma.enderToma);
}

// Runs before the other groups because they read what it stores: Parte needs toma03.Toma, and
// natOp below needs tpCTe.
void Identificacao(const TCte& r, eng::TCTe& d, const TContextoCte& ctx) {
  auto e = [&](std::string_view n) { return ctx.empresa ? ctx.empresa(n) : std::string(); };
  auto& i = d.ide;
  // The first two digits of an IBGE municipality code are the state's code: "3550308" gives 35. An
  // empty code is harmless to substr, since position 0 is valid in an empty string.
  i.cUF = IntTexto(e("CODMUNICIPIO").substr(0, 2));
  // The shipped table writes the code with its dot ("6.353").
  i.CFOP = IntTexto(qv::text::SoDigitos(S(r, "CFOP")));
  i.modelo = Int(r, "MODELO");
  i.serie = Int(r, "SERIE");
  i.nCT = Int(r, "NUMERO");
  i.cCT = Int(r, "CODIGONUMERICOCTE");
  i.dhEmi = Data(r, "DATAHORAEMISAO");
  i.tpEmis = ctx.formaEmissao;
  i.tpImp = ctx.formatoImpressao == 2 ? dc::tiPaisagem : dc::tiRetrato;
  const int tipo = Int(r, "TIPOCTE");
  if (tipo >= 0 && tipo <= 3) i.tpCTe = static_cast<eng::TpcteTipoCTe>(tipo);
  i.procEmi = dc::peAplicativoContribuinte;
  i.verProc = S(r, "VERSAOPROC");
  i.indGlobalizado = dc::tiNao;
  i.cMunEnv = IntTexto(e("CODMUNICIPIO"));
  i.xMunEnv = e("CIDADE");
  i.UFEnv = e("UF");
  bool ok = true;
  // The converter expects the layout's two-digit code, so MODAL 1 is passed as "01". When it
  // reports failure through ok, the modal is left alone.
  const auto modal = dc::StrToTpModal(ok, StrZero(std::to_string(I(r, "MODAL")), 2));
  if (ok) i.modal = modal;
  const int servico = Int(r, "TIPOSERVICO");
  if (servico >= 0 && servico <= 3) i.tpServ = static_cast<eng::TpcteTipoServico>(servico);
  // Depends on tpCTe assigned above; moving this line before that assignment would give an
  // annulment the ordinary service text.
  i.natOp = i.tpCTe == eng::tcAnulacao ? "ANULAÇÃO DE PRESTAÇÃO DE SERVIÇO" : "PRESTAÇÃO DE SERVIÇO";
  // The start and end municipalities are each written whole or not at all, governed by their code.
  if (I(r, "CODMUNINI") > 0) {
    i.cMunIni = Int(r, "CODMUNINI");
    i.xMunIni = S(r, "NOMEMUNINI");
    i.UFIni = S(r, "UFMUNINI");
  }
  if (I(r, "CODMUNFIM") > 0) {
    i.cMunFim = Int(r, "CODMUNFIM");
    i.xMunFim = S(r, "NOMEMUNFIM");
    i.UFFim = S(r, "UFMUNFIM");
  }
  // The pickup indicator is derived from the text, so the flag and the details cannot disagree.
  i.retira = S(r, "DETRETIRADA").empty() ? eng::rtNao : eng::rtSim;
  i.xDetRetira = S(r, "DETRETIRADA");
  // A contingency document says when and why it left the normal service.
  if (i.tpEmis != dc::teNormal) {
    i.dhCont = Data(r, "DATAHORACONT");
    i.xJust = Trim(S(r, "JUSTCONTIGENCIA"));
  }
  const int tomador = Int(r, "TOMADORSERVICO");
  // Takers 0 to 3 are parties already in the document, so only their role is stored; their data
  // comes when PreencheCte fills them.
  if (tomador >= 0 && tomador <= 3) i.toma03.Toma = static_cast<eng::TpcteTomador>(tomador);
  else if (tomador == 4) {
    // toma03.Toma is set here as well, although the taker goes in toma4, because Parte looks only
    // at toma03 when it decides indIEToma. It has to be set before Tomador4 is called.
    i.toma03.Toma = eng::tmOutros;
    i.toma4.toma = eng::tmOutros;
    Tomador4(r, d, ctx);
  }
}

// ---- values, taxes, cargo, documents, modal ----

void IcmsPorCst(const TClasseBase& r, eng::TICMS& icms, bool os) {
  // SituTrib tells which group is in use, and each case fills that group alone. It takes the base
  // record type and an os flag, so it is not tied to TCte.
  switch (IntTexto(S(r, "CODIGOCST"))) {
    case 0:
      // A blank code also reads as 0. Without this test, a record with no CST would be sent as CST
      // 00.
      if (Trim(S(r, "CODIGOCST")).empty()) break;
      icms.SituTrib = dc::cst00;
      icms.ICMS00.vBC = R(r, "BCICMS");
      icms.ICMS00.pICMS = R(r, "ALIQUOTAICMS");
      icms.ICMS00.vICMS = R(r, "VALORICMS");
      break;
    case 20:
      icms.SituTrib = dc::cst20;
      icms.ICMS20.pRedBC = R(r, "PERCREDBC");
      icms.ICMS20.vBC = R(r, "BCICMS");
      icms.ICMS20.pICMS = R(r, "ALIQUOTAICMS");
      icms.ICMS20.vICMS = R(r, "VALORICMS");
      break;
    // These three codes share the ICMS45 group, which carries the code itself and no amounts.
    case 40: case 41: case 51: {
      const int cst = IntTexto(S(r, "CODIGOCST"));
      icms.SituTrib = cst == 40 ? dc::cst40 : cst == 41 ? dc::cst41 : dc::cst51;
      icms.ICMS45.CST = icms.SituTrib;
      break;
    }
    case 60:
      if (os) break;  // the CT-e OS has no retained-ICMS group
      icms.SituTrib = dc::cst60;
      icms.ICMS60.vBCSTRet = R(r, "BCICMSSTRETIDO");
      icms.ICMS60.pICMSSTRet = R(r, "PERICMSSTRETIDO");
      icms.ICMS60.vICMSSTRet = R(r, "VALORICMSSTRETIDO");
      icms.ICMS60.vCred = R(r, "VALORCREDITO");
      break;
    case 80: case 81:
      icms.SituTrib = dc::cstICMSOutraUF;
      // Codes 80 and 81 produce the same group; the base reduction is read only for 81.
      if (IntTexto(S(r, "CODIGOCST")) == 81) icms.ICMSOutraUF.pRedBCOutraUF = R(r, "PERCREDBC");
      icms.ICMSOutraUF.vBCOutraUF = R(r, "BCICMS");
      icms.ICMSOutraUF.pICMSOutraUF = R(r, "ALIQUOTAICMS");
      icms.ICMSOutraUF.vICMSOutraUF = R(r, "VALORICMS");
      break;
    case 99:
      // The CT-e OS's code 99 carries the values of 90, in the group the layout accepts for them.
      if (!os) break;
      [[fallthrough]];
    case 90:
      icms.SituTrib = dc::cst90;
      icms.ICMS90.pRedBC = R(r, "PERCREDBC");
      icms.ICMS90.vBC = R(r, "BCICMS");
      icms.ICMS90.pICMS = R(r, "ALIQUOTAICMS");
      icms.ICMS90.vICMS = R(r, "VALORICMS");
      icms.ICMS90.vCred = R(r, "VALORCREDITO");
      break;
    // An unlisted code leaves icms exactly as it came in, as do 60 when os is true and 99 when it
    // is false.
    default: break;
  }
}

void ValoresImpostos(const TCte& r, eng::TCTe& d, const TContextoCte& ctx) {
  auto e = [&](std::string_view n) { return ctx.empresa ? ctx.empresa(n) : std::string(); };
  d.vPrest.vTPrest = V(r, "VALORTOTAL");
  d.vPrest.vRec = V(r, "VALORRECEBER");
  // Each expense row becomes one component of the price. The total above comes from VALORTOTAL and
  // is not summed from these rows.
  for (const auto& x : r.ListDespesaCte) {
    auto& c = d.vPrest.Comp.New();
    c.xNome = S(*x, "NOME");
    c.vComp = V(*x, "VALOR");
  }
  auto& icms = d.imp.ICMS;
  // Both conditions are needed: the company's regime is 3 and the record is marked "S". The
  // Simples group then replaces the CST groups and CODIGOCST is not consulted.
  if (Trim(e("TIPOIMPOSTO")) == "3" && Trim(S(r, "SIMPLESNACIONAL")) == "S") {
    icms.SituTrib = dc::cstICMSSN;
    icms.ICMSSN.indSN = 1;
  } else {
    IcmsPorCst(r, icms, false);
  }
  const auto& dest = campos::kDestinatario;
  // Each flag counts only beside its own document number: a leftover "N" in the individual's flag
  // has no effect when the CPF is blank.
  const bool naoContribuinte = (!Trim(S(r, dest.cnpj)).empty() && Trim(S(r, dest.contribuinteJuridico)) == "N") ||
                               (!Trim(S(r, dest.cpf)).empty() && Trim(S(r, dest.contribuinteFisico)) == "N");
  // The interstate split needs all three: different states, a taker other than 0, and a recipient
  // who is a non-contributor. An SP issuer, an RJ recipient with a CPF and flag "N", and taker 3
  // fill the group; with taker 0 it is skipped.
  if (Trim(e("UF")) != Trim(S(r, dest.uf)) && I(r, "TOMADORSERVICO") != 0 && naoContribuinte) {
    auto& u = d.imp.ICMSUFFim;
    u.vBCUFFim = V(r, "VALORBCUFFIM");
    u.pFCPUFFim = V(r, "PERCENTFCPUFFIM");
    u.pICMSUFFim = V(r, "PERCENTICMSUFFIM");
    u.pICMSInter = V(r, "PERCENTICMSINTER");
    u.vFCPUFFim = V(r, "VALORFCPUFFIM");
    u.vICMSUFFim = V(r, "VALORICMSUFFIM");
    u.vICMSUFIni = V(r, "VALORICMSINICIO");
  }
  d.imp.infTribFed.vPIS = V(r, "VALORPIS");
  d.imp.infTribFed.vCOFINS = V(r, "VALORCOFINS");
  IbsCbsDoRegistro(r, d.imp, ctx);
}

void IbsCbsDoRegistro(const TClasseBase& r, eng::TImp& imp, const TContextoCte& ctx) {
  namespace calc = qv::nfe::calc;
  // The early returns up to the CST test come before the first write, so a record that fails one
  // of them leaves imp unchanged.
  if (!ctx.ibsCbs) return;
  const double emissao = Data(r, "DATAHORAEMISAO");
  // Zero stands for no emission date, and without a date it cannot be decided whether the taxes
  // are due.
  if (emissao == 0) return;
  const dfe::DataHoraPartes dia = dfe::DecodeDateTime(emissao);
  const int tipoImposto = IntTexto(Trim(ctx.empresa ? ctx.empresa("TIPOIMPOSTO") : std::string()));
  // The date is packed as a year-month-day number: 15 March 2026 becomes 20260000 + 300 + 15 =
  // 20260315.
  if (!calc::IbsCbsDevido(dia.ano * 10000 + dia.mes * 100 + dia.dia, calc::CrtDoRegime(tipoImposto))) return;
  const std::string cst = Trim(S(r, "CSTIBSCBS")), classe = Trim(S(r, "CCLASSTRIB"));
  if (cst.empty() || classe.empty()) return;
  auto& t = imp.IBSCBS;
  t.CST = cst;
  t.cClassTrib = classe;
  const calc::CstIbsCbs* c = ctx.ibsCbs->Cst(IntTexto(cst));
  // Cst can yield null for an unknown code. temGrupo is then false and the function returns below,
  // which is what lets the parte lambda use c without a check. The CST, the class and the document
  // total are still written in that case.
  t.temGrupo = c && c->tributacao;
  imp.temVTotDFe = true;
  imp.vTotDFe = R(r, "VALORTOTALDFE");
  if (!t.temGrupo) return;
  auto& g = t.gIBSCBS;
  g.vBC = R(r, "VALORBCIBSCBS");
  // A part's reduction is written where its CST asks for it (ind_gRed), whatever its rate: the CT-e's
  // technical note (2025.001 v1.09, rules 009, 017 and 024) asks it of every part.
  auto parte = [&](dfe::ibscbs::Parte& p, const char* aliquota, const char* reducao, const char* efetiva,
                   const char* valor) {
    p.p = V(r, aliquota);
    p.pRedAliq = V(r, reducao);
    p.temRed = c->reducao;
    p.pAliqEfet = V(r, efetiva);
    p.v = R(r, valor);
  };
  parte(g.gIBSUF, "ALIQUOTAIBSUF", "PERCREDUCAOIBSUF", "ALIQUOTAEFETIVAIBSUF", "VALORIBSUF");
  parte(g.gIBSMun, "ALIQUOTAIBSMUN", "PERCREDUCAOIBSMUN", "ALIQUOTAEFETIVAIBSMUN", "VALORIBSMUN");
  parte(g.gCBS, "ALIQUOTACBS", "PERCREDUCAOCBS", "ALIQUOTAEFETIVACBS", "VALORCBS");
  // The IBS total is taken as the record stores it, not added up from the state and municipal
  // parts.
  g.vIBS = R(r, "VALORIBS");
}

void Carga(const TCte& r, eng::TCTe& d) {
  auto& c = d.infCTeNorm.infCarga;
  // Estrito raises when the text is no number. The groups filled earlier stay in d, so a caller
  // that catches the error holds a partly filled document.
  c.vCarga = Arredondado(Estrito(r, "VALORCARGA"));
  c.proPred = S(r, "PRODUTOPREDOMINANTE");
  c.xOutCat = S(r, "OUTRASINFCARGA");
  c.vCargaAverb = Arredondado(Estrito(r, "VALORAVERBACAO"));
  for (const auto& x : r.ListQuantidadeCargaCte) {
    auto& q = c.infQ.New();
    const int u = Int(*x, "UNIDADE");
    // A unit outside 0 to 5 does not drop the row: the measure and the quantity are still written.
    if (u >= 0 && u <= 5) q.cUnid = static_cast<dc::TUnidMed>(u);
    q.tpMed = S(*x, "TIPOMEDIDA");
    q.qCarga = D(*x, "QUANTIDADE");
  }
  // The gross weight is an extra entry after the listed ones, added only if there is at least one
  // and the weight is above zero. Two rows and a PESOTOTAL of 1500 give three entries, the last
  // being 1500 in kilograms.
  if (!r.ListQuantidadeCargaCte.empty() && R(r, "PESOTOTAL") > Currency()) {
    auto& q = c.infQ.New();
    q.cUnid = dc::uKG;
    q.tpMed = "PESO BRUTO";
    q.qCarga = D(r, "PESOTOTAL");
  }
}

void Documentos(const TCte& r, eng::TCTe& d) {
  auto& doc = d.infCTeNorm.infDoc;
  for (const auto& x : r.ListNfCte) {
    auto& n = doc.infNF.New();
    n.nRoma = S(*x, "NUMEROROMANEIO");
    n.nPed = S(*x, "NUMEROPEDIDO");
    // Only model 1 is told apart; every other value is sent as the producer's invoice.
    n.modelo = I(*x, "MODELO") == 1 ? dc::moNF011AAvulsa : dc::moNFProdutor;
    n.serie = S(*x, "SERIE");
    n.nDoc = S(*x, "NUMERONF");
    n.dEmi = Data(*x, "DATAEMISSAO");
    n.vBC = V(*x, "VALORBC");
    n.vICMS = V(*x, "VALORICMS");
    n.vBCST = V(*x, "VALORBCST");
    n.vST = V(*x, "VALORICMST");
    n.vProd = V(*x, "VALORPRODUTOS");
    n.vNF = V(*x, "VALORTOTAL");
    n.nPeso = D(*x, "PESO");
    n.nCFOP = IntTexto(qv::text::SoDigitos(S(*x, "CFOP")));
    // The PIN is tested as a number but copied as text, so a blank or zero one is left out and
    // leading zeros are not lost by a conversion here.
    if (I(*x, "PINSUFRAMA") > 0) n.PIN = S(*x, "PINSUFRAMA");
  }
  for (const auto& x : r.ListNfeCte) {
    auto& n = doc.infNFe.New();
    n.chave = S(*x, "CHAVENFE");
    if (I(*x, "PINSUFRAMA") > 0) n.PIN = S(*x, "PINSUFRAMA");
    if (Data(*x, "DATAPREVISTA") != 0) n.dPrev = Data(*x, "DATAPREVISTA");
  }
  for (const auto& x : r.ListNfoutrosCte) {
    auto& o = doc.infOutros.New();
    // The codes have gaps, so they are mapped one by one and not cast. An unlisted code leaves
    // tpDoc alone, and the row is still added.
    switch (I(*x, "TIPODOCUMENTO")) {
      case 0: o.tpDoc = eng::tdDeclaracao; break;
      case 10: o.tpDoc = eng::tdDutoviario; break;
      case 59: o.tpDoc = eng::tdCFeSAT; break;
      case 65: o.tpDoc = eng::tdNFCe; break;
      case 99: o.tpDoc = eng::tdOutros; break;
      default: break;
    }
    o.descOutros = S(*x, "DESCRICAO");
    o.nDoc = S(*x, "NUMERO");
    o.dEmi = Data(*x, "DATAEMISSAO");
    o.vDocFisc = V(*x, "VALORTOTAL");
  }
  for (const auto& x : r.ListDocAnteriores) {
    // Rows are not grouped by issuer: two earlier documents of the same issuer make two emiDocAnt
    // entries with one document each.
    auto& emi = d.infCTeNorm.docAnt.emiDocAnt.New();
    const std::string ie = SemMascara(S(*x, "IEEMISSOR"));
    emi.IE = ie.empty() ? "00" : ie;
    // The CNPJ takes precedence; the CPF is used only when the CNPJ is blank.
    emi.CNPJCPF = !Trim(S(*x, "CNPJEMISSOR")).empty() ? SemMascara(S(*x, "CNPJEMISSOR")) : SemMascara(S(*x, "CPFEMISSOR"));
    emi.UF = S(*x, "UFEMISSOR");
    emi.xNome = S(*x, "NOMEEMISSOR");
    auto& id = emi.idDocAnt.New();
    const auto tipo = I(*x, "TIPODOCUMENTO");
    // Type 13 is the electronic document, identified by its key alone. The continue keeps the
    // paper group below from being created for it.
    if (tipo == 13) {
      id.idDocAntEle.New().chCTe = S(*x, "CHAVECTE");
      continue;
    }
    auto& p = id.idDocAntPap.New();
    if (tipo >= 0 && tipo <= 12) p.tpDoc = static_cast<eng::TpcteTipoDocumentoAnterior>(tipo);
    else if (tipo == 99) p.tpDoc = eng::daOutros;
    p.serie = S(*x, "SERIE");
    p.subser = S(*x, "SUBSERIE");
    p.nDoc = S(*x, "NUMERO");
    p.dEmi = Data(*x, "DATAEMISSAO");
  }
}

void ModalRodoviario(eng::TCTe& d, const TContextoCte& ctx) {
  // The registration is padded with zeros to 8 digits: "1234567" becomes "01234567". MODAL is not
  // checked here.
  d.infCTeNorm.rodo.RNTRC = StrZero(ctx.empresa ? ctx.empresa("RNTRC") : std::string(), 8);
}

void ModalAquaviario(const TCte& r, eng::TCTe& d) {
  // PreencheCte calls this without looking at the modal, so a missing or empty list is the normal
  // way out for other transports. Only the first row is used.
  if (!r.ListModalAquaviario || r.ListModalAquaviario->empty()) return;
  const TClasseBase& n = *r.ListModalAquaviario->front();
  auto& a = d.infCTeNorm.aquav;
  a.vPrest = V(n, "VALORBCAFRMM");
  a.vAFRMM = V(n, "VALORAFRMM");
  a.xNavio = S(n, "NAVIO");
  if (r.ListModalAquaviariobalsa)
    for (const auto& b : *r.ListModalAquaviariobalsa) a.balsa.New().xBalsa = S(*b, "BALSA");
  a.nViag = S(n, "NUMEROVIAGEM");
  const std::string direcao = Trim(S(n, "DIRECAO"));
  if (direcao == "N") a.direc = eng::drNorte;
  else if (direcao == "L") a.direc = eng::drLeste;
  else if (direcao == "S") a.direc = eng::drSul;
  else if (direcao == "O") a.direc = eng::drOeste;
  a.irin = S(n, "IRIN");
  if (r.ListModalAquaviariodetConteiner)
    for (const auto& c : *r.ListModalAquaviariodetConteiner) {
      // The seal and document lists hold the rows of all containers together, so both are scanned
      // in full for each container and filtered by CONTROLE. Either list may be null.
      auto& det = a.detCont.New();
      det.nCont = S(*c, "IDENTIFICACAOCONTAINER");
      // Each container carries its own seals and documents, tied to it by CONTROLE.
      if (r.ListModalAquaviariodetConteinerLacre)
        for (const auto& l : *r.ListModalAquaviariodetConteinerLacre)
          if (I(*l, "CONTROLE") == I(*c, "CONTROLE")) det.Lacre.New().nLacre = S(*l, "LACRE");
      if (r.ListModalAquaviariodetConteinerDoc)
        for (const auto& x : *r.ListModalAquaviariodetConteinerDoc) {
          if (I(*x, "CONTROLE") != I(*c, "CONTROLE")) continue;
          // A non-zero TIPONOTA is an electronic invoice, identified by its key; zero is a paper
          // one, identified by series and number.
          if (I(*x, "TIPONOTA") != 0) {
            auto& nfe = det.infDoc.infNFe.New();
            nfe.chave = S(*x, "CHAVE");
            nfe.unidRat = V(*x, "UNIDADERATEADA").ToDouble();
          } else {
            auto& nf = det.infDoc.infNF.New();
            nf.serie = S(*x, "SERIE");
            nf.nDoc = S(*x, "NUMERODOCUMENTO");
            nf.unidRat = V(*x, "UNIDADERATEADA").ToDouble();
          }
        }
    }
  bool ok = true;
  const auto nav = dc::StrToTpNavegacao(ok, std::to_string(I(n, "TIPONAVEGACAO")));
  if (ok) a.tpNav = nav;
}

void Complementado(const TCte& r, eng::TCTe& d) { d.infCteComp10.New().chCTe = S(r, "CHAVECTEVINCULADO"); }

void Anulacao(const TCte& r, eng::TCTe& d) {
  d.infCteAnu.chCte = S(r, "CHAVECTEANULACAO");
  // This is the record's own emission date, the same field Identificacao puts in dhEmi.
  d.infCteAnu.dEmi = Data(r, "DATAHORAEMISAO");
}

void Substituicao(const TCte& r, eng::TCTe& d) {
  auto& s = d.infCTeNorm.infCteSub;
  // The target is a single group, not a list, so with more than one row a later value overwrites
  // the earlier one in the same field.
  for (const auto& x : r.ListInfContribuinte) {
    s.chCte = S(*x, "CHAVECTESUBSTITUTO");
    const std::string nf = Trim(S(*x, "CHAVENF"));
    if (!nf.empty()) {
      // In an access key, characters 21 and 22 are the document model, and 57 is the CT-e. A key
      // with "57" there goes to refCte; one with "55", or a text under 22 characters, goes to
      // refNFe. The length is tested first because substr throws when its start lies past the end.
      if (nf.size() < 22 || nf.substr(20, 2) != "57") s.tomaICMS.refNFe = nf;
      else s.tomaICMS.refCte = nf;
    } else if (!Trim(S(*x, "CHAVECTE")).empty()) {
      s.refCteAnu = S(*x, "CHAVECTE");
    }
  }
  if (Trim(S(r, "INDALTERATOMADOR")) == "S") s.indAlteraToma = dc::tiSim;
}

}  // namespace preenche_detail

using namespace preenche_detail;

// The caller owns the row returned. A failed Read gives null, which Parte treats as an address not
// found.
std::unique_ptr<TClasseBase> EnderecoDoCadastro(std::int64_t codigo) {
  auto e = std::make_unique<TClasseBase>("TPessoaEndereco");
  if (!e->Read(std::to_string(codigo))) return nullptr;
  return e;
}

// Expects a fresh document: list entries are appended with New and skipped fields are not cleared,
// so filling the same one twice would duplicate components, cargo and documents.
void PreencheCte(const TCte& r, eng::TCTe& d, const TContextoCte& ctx) {
  Identificacao(r, d, ctx);
  Complemento(r, d);
  Emitente(d, ctx);
  Parte(r, d, ctx, {&campos::kRemetente, eng::tmRemetente, true, false, true}, d.rem, d.rem.enderReme);
  Parte(r, d, ctx, {&campos::kDestinatario, eng::tmDestinatario, false, true, false}, d.dest, d.dest.enderDest);
  ResponsavelTecnico(d, ctx);
  // The dispatcher and the receiver leave the three flags false, so they get neither a trade name
  // nor a SUFRAMA registration.
  Parte(r, d, ctx, {&campos::kExpedidor, eng::tmExpedidor}, d.exped, d.exped.enderExped);
  Parte(r, d, ctx, {&campos::kRecebedor, eng::tmRecebedor}, d.receb, d.receb.enderReceb);
  ValoresImpostos(r, d, ctx);
  // TIPOCTE is read again from the record, apart from the range check in Identificacao, so a new
  // type has to be added in both places. An unknown type keeps just the common groups filled
  // above.
  switch (I(r, "TIPOCTE")) {
    case 0: case 3:
      Documentos(r, d);
      Carga(r, d);
      ModalRodoviario(d, ctx);
      ModalAquaviario(r, d);
      if (I(r, "TIPOCTE") == 3) Substituicao(r, d);
      break;
    case 1:
      Carga(r, d);
      Complementado(r, d);
      break;
    case 2:
      Documentos(r, d);
      Anulacao(r, d);
      break;
    default: break;
  }
}

}  // namespace qv::cte
