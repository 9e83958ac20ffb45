#include "fiscal/cte/envio/PreencheCteOS.h"

#include "fiscal/cte/envio/PreencheCteInterno.h"
#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"
#include "engines/cte/CTe.h"
#include "fiscal/cte/registro/CteOS.h"
#include "platform/text/Inteiro.h"

namespace qv::cte {

namespace dc = dfeConversao;
namespace eng = ::cte;
using namespace preenche_detail;

namespace {

// A number the document cannot go without: what is not one stops the filling naming the field.
int Estrito(const TClasseBase& r, std::string_view n) {
  const Variant v = r.GetCampo(n);
  if (auto i = v.TryInt64()) return static_cast<int>(*i);
  const std::string t = Trim(qv::text::SoDigitos(v.AsString()) == Trim(v.AsString()) ? v.AsString() : std::string());
  if (t.empty())
    throw qv::core::AppError("Erro no preenchimento do CT-e OS",
                             "'" + v.AsString() + "' não é um valor inteiro válido (" + std::string(n) + ").");
  return qv::text::InteiroCampo<int>(t, n);
}

std::unique_ptr<TClasseBase> Registro(const TContextoCteOS& ctx, std::string_view classe, std::int64_t codigo) {
  if (codigo <= 0) return nullptr;
  if (ctx.registro) return ctx.registro(classe, codigo);
  // The vehicle is the fleet's class, above this room: asked through its role.
  auto o = classe == qv::app::PapelVeiculo::kClasse ? qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria()
                                                    : std::make_unique<TClasseBase>(std::string(classe));
  if (!o->Read(std::to_string(codigo))) return nullptr;
  return o;
}

std::string Reais(Currency c) {
  std::string t = Arredondado(c).ToString();
  const auto ponto = t.find('.');
  if (ponto == std::string::npos) t += ",00";
  else {
    t[ponto] = ',';
    if (t.size() - ponto == 2) t += '0';
  }
  return "R$ " + t;
}

void Identificacao(const TCTeOS& r, eng::TCTe& d, const TContextoCteOS& ctx) {
  auto e = [&](std::string_view n) { return ctx.empresa ? ctx.empresa(n) : std::string(); };
  auto& i = d.ide;
  i.cUF = IntTexto(e("CODMUNICIPIO").substr(0, 2));
  i.forPag = eng::fpAPagar;
  i.modelo = Estrito(r, "MODELO");
  i.serie = Estrito(r, "SERIE");
  i.nCT = Estrito(r, "NUMERO");
  i.cCT = Estrito(r, "CODIGONUMERICOCTE");
  i.dhEmi = Data(r, "DATAHORAEMISAO");
  i.tpEmis = dc::teNormal;
  // The layout requires the print kind: without it no CT-e OS is valid.
  i.tpImp = ctx.formatoImpressao == 2 ? dc::tiPaisagem : dc::tiRetrato;
  const int tipo = Int(r, "TIPOCTE");
  if (tipo >= 0 && tipo <= 3) i.tpCTe = static_cast<eng::TpcteTipoCTe>(tipo);
  i.natOp = i.tpCTe == eng::tcAnulacao ? "ANULAÇÃO DE PRESTAÇÃO DE SERVIÇO" : "PRESTAÇÃO DE SERVIÇO";
  const std::string cfop = qv::text::SoDigitos(S(r, "CFOP"));
  if (cfop.empty())
    throw qv::core::AppError("Erro no preenchimento do CT-e OS", "O CT-e OS não tem CFOP (CFOP).");
  i.CFOP = qv::text::InteiroCampo<int>(cfop, "CFOP");
  if (i.tpCTe == eng::tcComplemento) i.refCTe = S(r, "CHAVECTEVINCULADO");
  // The layout needs the version: the program's, else the record's, else the program's name.
  i.verProc = !Trim(ctx.versaoPrograma).empty() ? ctx.versaoPrograma
              : !Trim(S(r, "VERSAOPROC")).empty() ? S(r, "VERSAOPROC")
                                                  : std::string("Quorvane");
  i.procEmi = dc::peAplicativoContribuinte;
  if (IntTexto(e("CODMUNICIPIO")) > 0) {
    if (auto m = Registro(ctx, "TMunicipio", IntTexto(e("CODMUNICIPIO")))) {
      i.cMunEnv = Int(*m, "CODIGO");
      i.xMunEnv = S(*m, "NOME");
      i.UFEnv = S(*m, "UF");
    }
    for (const auto& p : r.ListPercurso) i.infPercurso.New().UFPer = S(*p, "UF");
  }
  i.modal = dc::mdRodoviario;
  const int servico = Estrito(r, "TIPOSERVICO");
  i.tpServ = servico == 1 ? eng::tsTranspValores : servico == 2 ? eng::tsExcessoBagagem : eng::tsTranspPessoas;
  auto municipio = [&](const char* campo, int& c, std::string& x, std::string& uf) {
    if (I(r, campo) <= 0) return;
    if (auto m = Registro(ctx, "TMunicipio", I(r, campo))) {
      c = Int(*m, "CODIGO");
      x = S(*m, "NOME");
      uf = S(*m, "UF");
    }
  };
  municipio("CODMUNINI", i.cMunIni, i.xMunIni, i.UFIni);
  municipio("CODMUNFIM", i.cMunFim, i.xMunFim, i.UFFim);
}

void Observacoes(const TCTeOS& r, eng::TCTe& d) {
  auto& x = d.Compl.xObs;
  x = S(r, "OBSGERAL");
  if (Estrito(r, "CST") == 41)
    x += ";Documento emitido por ME ou EPP optante pelo Simples Nacional;Não gera direito a crédito fiscal de ICMS";
  const Currency federal = V(r, "VALORIMPOSTOFEDERAL"), estadual = V(r, "VALORIMPOSTOESTADUAL");
  if (federal > Currency() || estadual > Currency())
    x += ";Valor Imposto Federal: " + Reais(federal) + " Valor Imposto Estadual: " + Reais(estadual);
}

void Tomador(const TCTeOS& r, eng::TCTe& d, const TContextoCteOS& ctx) {
  auto p = Registro(ctx, "TPessoa", I(r, "CODTOMADOR"));
  if (!p) return;
  auto& t = d.toma;
  auto indicador = [&](const std::string& letra) {
    d.ide.indIEToma = letra == "I" ? dc::inIsento : letra == "N" ? dc::inNaoContribuinte : dc::inContribuinte;
  };
  if (Trim(S(*p, "TIPOPESSOA")) != "F") {
    const std::string ie = Trim(S(*p, "IEJURIDICA"));
    t.IE = ie.empty() ? "ISENTO" : ie;
    t.CNPJCPF = S(*p, "CNPJ");
    indicador(Trim(S(*p, "TIPOCONTRIBUENTE")));
  } else {
    t.IE = "ISENTO";
    t.CNPJCPF = S(*p, "CPF");
    indicador(Trim(S(*p, "TIPOCONTRIBUENTEFIS")));
  }
  t.xNome = S(*p, "NOME");
  t.xFant = S(*p, "NOME");
  t.fone = S(*p, "TELEFONE1");
  // The person's main address, as the register joins it.
  EnderecoDe(*p, t.enderToma);
}

void Seguro(const TCTeOS& r, eng::TCTe& d) {
  auto& s = d.infCTeNorm.seg.New();
  const int resp = Estrito(r, "RESPONSAVELSEGURO");
  if (resp == 0) s.respSeg = eng::rsEmitenteCTe;
  else if (resp == 1) s.respSeg = eng::rsTomadorServico;
  s.xSeg = S(r, "SEGURADORA");
  s.nApol = S(r, "NUMAPOLICE");
}

void Servico(const TCTeOS& r, eng::TCTe& d) {
  d.infCTeNorm.infServico.xDescServ = S(r, "SERVICO");
  d.infCTeNorm.infServico.qCarga = D(r, "QUANTIDADE");
}

void ValoresImpostos(const TCTeOS& r, eng::TCTe& d, const TContextoCteOS& ctx) {
  d.vPrest.vTPrest = V(r, "VALORTOTAL");
  d.vPrest.vRec = V(r, "VALORRECEBER");
  for (const auto& x : r.ListValores) {
    auto& c = d.vPrest.Comp.New();
    c.xNome = S(*x, "NOME");
    c.vComp = V(*x, "VALOR");
  }
  d.imp.infTribFed.vINSS = V(r, "VALORINSS");
  if (Trim(ctx.empresa ? ctx.empresa("TIPOIMPOSTO") : std::string()) == "3") {
    d.imp.ICMS.SituTrib = dc::cstICMSSN;
    d.imp.ICMS.ICMSSN.indSN = 1;
  } else {
    IcmsPorCst(r, d.imp.ICMS, true);
  }
  IbsCbsDoRegistro(r, d.imp, ctx);
}

void RodoviarioOS(const TCTeOS& r, eng::TCTe& d, const TContextoCteOS& ctx) {
  auto e = [&](std::string_view n) { return ctx.empresa ? ctx.empresa(n) : std::string(); };
  auto& o = d.infCTeNorm.rodoOS;
  if (Trim(e("UF")) != Trim(d.ide.UFFim)) o.TAF = e("TAF");
  else o.NroRegEstadual = e("REGISTROESTADUAL");
  if (auto v = Registro(ctx, qv::app::PapelVeiculo::kClasse, I(r, "CODVEICULO"))) {
    o.veic.placa = SemMascara(S(*v, "PLACA"));
    o.veic.RENAVAM = S(*v, "RENAVAM");
    o.veic.UF = S(*v, "UF");
  }
  const std::string fretamento = Trim(S(r, "TIPOFRETAMENTO"));
  if (fretamento == "1") {
    o.infFretamento.tpFretamento = eng::tfEventual;
    o.infFretamento.dhViagem = Data(r, "DATAHORAVIAGEM");
  } else if (fretamento == "2") {
    o.infFretamento.tpFretamento = eng::tpContinuo;
  }
}

void Substituicao(const TCTeOS& r, eng::TCTe& d) {
  auto& s = d.infCTeNorm.infCteSub;
  for (const auto& x : r.ListInfContribuinte) {
    s.chCte = S(*x, "CHAVECTESUBSTITUTO");
    if (!Trim(S(*x, "CHAVENF")).empty()) s.tomaICMS.refNFe = Trim(S(*x, "CHAVENF"));
    if (!Trim(S(*x, "CHAVECTE")).empty()) s.tomaICMS.refCte = S(*x, "CHAVECTE");
  }
}

}  // namespace

void PreencheCteOS(const TCTeOS& r, eng::TCTe& d, const TContextoCteOS& ctx) {
  Identificacao(r, d, ctx);
  Observacoes(r, d);
  Emitente(d, ctx);
  ResponsavelTecnico(d, ctx);
  Tomador(r, d, ctx);
  switch (I(r, "TIPOCTE")) {
    case 0: case 3:
      Seguro(r, d);
      Servico(r, d);
      ValoresImpostos(r, d, ctx);
      RodoviarioOS(r, d, ctx);
      if (I(r, "TIPOCTE") == 3) Substituicao(r, d);
      break;
    case 1:
      d.infCteComp.chCTe = S(r, "CHAVECTEVINCULADO");
      break;
    case 2:
      // The annulled key and the declaration's date come with the call, not from a holder the
      // whole program shares.
      d.infCteAnu.chCte = ctx.chaveAnulada;
      d.infCteAnu.dEmi = ctx.dataAnulacao;
      break;
    default: break;
  }
}

}  // namespace qv::cte
