// "Relação de Vendas Por Garçom": the sales of a period's table orders per waiter, summed or one
// line per item, each item carrying its share of its order's tip and cover charge.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/RodapeGrupo.h"

#include <QString>

namespace qv::reports {

namespace vendas_garcom {

using qv::data::ftCurrency;
using qv::data::ftDate;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::ftTime;
using qv::data::Variant;

constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kGarcom = "chkFiltrarGarcom";
constexpr const char* kPdv = "chkFiltrarPdv";
constexpr const char* kCliente = "chkFiltrarCliente";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kCouvert = "chkValorLiquidoCouvert";
constexpr const char* kGorjeta = "chkValorLiquidoGorjeta";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kHorario = "chkFiltrarHorario";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kPlano = "#,0.00;-#,0.00";

const std::vector<std::string> kValores = {"VALORBRUTO", "ACRESCIMO", "DESCONTO", "GORJETA", "COUVERT",
                                           "VALORLIQUIDODESCONTADO"};

// The time label under the period, in the title band.
void RotuloHorario(report::DataReport& r) {
  report::Band* t = r.frame.FindBand("ppTitleBand");
  const double w = r.frame.ContentWidth();
  t->Label("ppLabelHorario", report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 16, "",
           report::Font{"Segoe UI", 9, false, false}, report::Align::Center);
}

report::DataReport Analitico() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Vendas por garçom (analítico)", o);
  RotuloHorario(r);
  const auto d = report::Align::Right;
  Colunas(r, {{"Número ", "NUMEROPEDIDO", 0.8, {}, d},
              {"Destinatário", "NOMEDESTINATARIO", 2.6},
              {"Status", "STATUS_STR", 0.9},
              {"Data", "DATAEMISSAO", 0.9, {}, report::Align::Center},
              {"V. Bruto", "VALORBRUTO", 1, kMoeda, d},
              {"Acréscimo", "ACRESCIMO", 1, kPlano, d},
              {"Desconto", "DESCONTO", 1, kMoeda, d},
              {"Gorjeta", "GORJETA", 1, kMoeda, d},
              {"Couvert", "COUVERT", 1, kMoeda, d},
              {"V. Líquido", "VALORLIQUIDODESCONTADO", 1.1, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "NOMEVENDEDOR", "");
  g.keepTogether = true;
  RodapeDoResumo(r, 0, kValores, "Total parcial:", false, "Grupo");
  ResumoTotais(r, kValores, "Total geral:");
  return r;
}

report::DataReport Sintetico() {
  report::DataReport r = ppRelatorio("Vendas por garçom (sintético)");
  RotuloHorario(r);
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODEXVENDEDOR", 0.7, {}, d},
              {"Vendedor", "NOMEVENDEDOR", 2.4},
              {"V. Bruto", "VALORBRUTO", 1, kMoeda, d},
              {"Acréscimo", "ACRESCIMO", 1, kPlano, d},
              {"Desconto", "DESCONTO", 1, kMoeda, d},
              {"Gorjeta", "GORJETA", 1, kMoeda, d},
              {"Couvert", "COUVERT", 1, kMoeda, d},
              {"V. Líquido", "VALORLIQUIDODESCONTADO", 1.1, kMoeda, d}});
  ResumoTotais(r, kValores, "Total Geral:");
  return r;
}

bool CodigoPositivo(const std::string& texto) {
  bool ok = false;
  const qlonglong n = QString::fromStdString(texto).trimmed().toLongLong(&ok);
  return ok && n > 0;
}

// The date box's text and the time box's, as the statement compares the sale's moment.
std::string Momento(Estado e, bool fim) {
  const Variant dia = fim ? e.Fim(kPeriodo) : e.Inicio(kPeriodo);
  const Variant hora = fim ? e.Fim(kHorario) : e.Inicio(kHorario);
  return DataCurta(dia) + " " + hora.AsTime().ToString();
}

std::vector<CampoDef> CamposAnaliticos() {
  return {{"NUMEROPEDIDO", ftInteger},     {"MESA", ftInteger},
          {"CODDESTINATARIO", ftInteger},  {"CODEXDESTINATARIO", ftInteger},
          {"NOMEDESTINATARIO", ftString, 60}, {"CODVENDEDOR", ftInteger},
          {"CODEXVENDEDOR", ftInteger},    {"NOMEVENDEDOR", ftString, 60},
          {"DATAEMISSAO", ftDate},         {"STATUS", ftString, 1},
          {"VALORBRUTO", ftCurrency},      {"DESCONTO", ftCurrency},
          {"ACRESCIMO", ftCurrency},       {"GORJETA", ftCurrency},
          {"COUVERT", ftCurrency},         {"VALORLIQUIDODESCONTADO", ftCurrency},
          {"HORASVENDA", ftTime},          {"STATUS_STR", ftString, 10}};
}

std::vector<CampoDef> CamposSinteticos() {
  return {{"CODVENDEDOR", ftInteger},  {"CODEXVENDEDOR", ftInteger}, {"NOMEVENDEDOR", ftString, 250},
          {"VALORBRUTO", ftCurrency},  {"DESCONTO", ftCurrency},     {"ACRESCIMO", ftCurrency},
          {"GORJETA", ftCurrency},     {"COUVERT", ftCurrency},      {"VALORLIQUIDODESCONTADO", ftCurrency},
          {"HORASVENDA", ftTime}};
}

VarianteDef Variante(bool sintetico) {
  VarianteDef v;
  v.quando = [sintetico](Estado e) { return (e.Indice(kTipo) == 0) == sintetico; };
  v.campos = sintetico ? CamposSinteticos() : CamposAnaliticos();
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {Marcado(kCliente), "cliente.pes_cd_pessoa ", ftInteger, qv::core::tcIgual, Chave(kCliente), {}},
      {Marcado(kGarcom), "cod_vendedor", ftInteger, qv::core::tcIgual, Chave(kGarcom), {}},
      {Marcado(kPdv), "cai.cai_cd_pdv", ftInteger, qv::core::tcIgual, Chave(kPdv), {}},
      {Marcado(kTurno), "cai.cai_cd_turno", ftInteger, qv::core::tcIgual, Inteiro(kTurno), {}},
      {[](Estado e) { return e.Indice(kStatus) > 0; }, "STATUS", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
  };
  v.membro = [sintetico](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_VendasPorGarcom(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(), sintetico,
                                 e.Marcado(kGorjeta), e.Marcado(kCouvert), e.Marcado(kHorario), Momento(e, false),
                                 Momento(e, true));
  };
  v.layout = sintetico ? "ppRelatorioSintetico" : "ppRelatorio";
  v.titulo = sintetico ? "Vendas por garçom (sintético)" : "Vendas por garçom (analítico)";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
                {"ppLabelHorario",
                 {Peca([](Estado e) {
                   return e.Inicio(kHorario).AsTime().ToString() + " às " + e.Fim(kHorario).AsTime().ToString();
                 })},
                 ""}};
  return v;
}

FiltroDef PesquisaPessoa(const char* caixa, const char* legenda, const char* codigo, const char* nome,
                         const char* tipo, const char* naoEncontrado) {
  FiltroDef f = Pesquisa(caixa, legenda, codigo, nome, "TPessoa");
  f.fixos = {{tipo, Variant("S")}};
  f.falha = FalhaPesquisa::ErroAtencao;
  f.textoNaoEncontrado = naoEncontrado;
  f.enterVazioIgnora = true;
  f.limpaAoCancelar = true;
  return f;
}

}  // namespace vendas_garcom

ReportDef DefRelVendasPorGarcom() {
  using namespace vendas_garcom;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "edtbtnCodExPdv", "edtDescricaoPdv", "TPdv", "DESCRICAO");
  pdv.limpaAntes = true;
  pdv.enterVazioIgnora = true;
  FiltroDef couvert = Opcao(kCouvert, "Valor líquido com couvert");
  couvert.padrao = 1;
  FiltroDef gorjeta = Opcao(kGorjeta, "Valor líquido com gorjeta");
  gorjeta.padrao = 1;
  return DefRelatorio("TForm_Rel_VendasPorGarcom", "Vendas Por Garçom")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(PesquisaPessoa(kGarcom, "Filtrar Garçom", "edtbtnCodExGarcom", "edtNomeGarcom", "FUNCIONARIO",
                             "Vendedor não encontrado"))
      .filtro(std::move(pdv))
      .filtro(PesquisaPessoa(kCliente, "Filtrar Cliente", "edtbtnCodExCliente", "edtNomeCliente", "CLIENTE",
                             "Cliente não encontrado"))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(std::move(couvert))
      .filtro(std::move(gorjeta))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Normal", Variant("N")}, {"Cancelado", Variant("C")}}, 1, 3))
      .filtro(Horario(kHorario, "Filtrar Horário", "tedtHoraInicial", "tedtHoraFinal"))
      .checa([](Estado e) { return e.Marcado(kGarcom) && !CodigoPositivo(e.Codigo(kGarcom)); },
             "Código do Vendedor inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos(CamposAnaliticos())
      .layout("ppRelatorio", Analitico)
      .layout("ppRelatorioSintetico", Sintetico)
      .variante(Variante(true))
      .variante(Variante(false))
      .depoisConsulta([](ExecucaoRelatorio& x) {
        if (!x.dados.FindField("STATUS_STR")) return;
        for (x.dados.First(); !x.dados.Eof(); x.dados.Next()) {
          x.dados.Edit();
          x.dados.FieldByName("STATUS_STR").SetValue(
              Variant(x.dados.FieldByName("STATUS").AsString() == "C" ? "Cancelado" : "Normal"));
          x.dados.Post();
        }
        x.dados.First();
      })
      .build();
}

}  // namespace qv::reports
