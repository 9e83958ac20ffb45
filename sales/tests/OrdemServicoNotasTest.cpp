// A billed service order becomes its fiscal documents through their windows, headless against the
// local application server. The NF-e: the product lines with their products' tax data, the price and
// discount by the sales configuration, the interstate CFOP, the taxable unit and the reference text;
// the note's save links the order in its batch, a second note is refused whole, and cancelling the
// note frees the order. The NFS-e, on a stand-in of its window: the service lines numbered 1..n with
// their unconditional discounts, the notice of incomplete services, and nothing done without a window.
#include <QApplication>
#include <QPointer>

#include <map>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "finance/receber/CobrancaTitulos.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "sales/EfeitosPedidoNFe.h"
#include "sales/OrdemServico.h"
#include "sales/janelas/Form_Cadastro_OrdemServico.h"
#include "sales/tests/JanelaVendaTeste.h"
#include "sales/tests/JanelasNFeContadas.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"

namespace qv::vendas {
namespace {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;
using qv::finance::cobranca::CampoNFSe;
using qv::nfe::TForm_Cadastro_NFe;

Currency C(const char* v) { return *Currency::Parse(v); }

// A product or service line of a test order: quantity, unit value, own discount, share.
struct Linha {
  std::int64_t codigo;
  const char* quantidade;
  const char* unitario;
  const char* desconto = "0";
  const char* descontoOS = "0";
};

// The NFS-e window's stand-in: whether it was asked and made, and the note it was opened on.
struct NFSeFalsa : qv::finance::cobranca::IJanelaNFSeTitulo {
  struct Estado {
    int criadas = 0;
    std::int64_t ordem = 0, tomador = 0;
    std::string nomeTomador;
    std::vector<std::map<std::string, Variant>> itens;
    std::map<std::string, Variant> cabecalho;
    bool mostrada = false;
    // The open NFS-e window kept the note typed there (its closing answered "Não").
    bool mantida = false;
  };
  explicit NFSeFalsa(std::shared_ptr<Estado> e) : e_(std::move(e)) { ++e_->criadas; }
  void ConfereNovaNFSe() override {}
  void AbreNaMontagem(qv::servicos::TNFSeEmMontagem& m) override {
    if (e_->mantida) throw qv::core::SilentAbort();
    e_->ordem = m.origem.tipo && std::string(m.origem.tipo->nome) == "Ordem de serviço" ? m.origem.codigo : 0;
    e_->tomador = m.codExTomador;
    e_->nomeTomador = m.nota->cdsDados.FieldByName("NOMETOMADOR").AsString();
    e_->cabecalho = Linha(m.nota->cdsDados);
    auto& itens = m.nota->cdsItens;
    for (itens.First(); !itens.Eof(); itens.Next()) e_->itens.push_back(Linha(itens));
  }
  void Mostra() override { e_->mostrada = true; }
  static std::map<std::string, Variant> Linha(const DataSet& ds) {
    std::map<std::string, Variant> l;
    for (int i = 0; i < ds.FieldCount(); ++i) l[ds.Fields(i).FieldName()] = ds.Fields(i).Value();
    return l;
  }
  std::shared_ptr<Estado> e_;
};

class OrdemServicoNotasTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EmiteNFe("SP", "OFICINA DO ZE", "OFICINA");
    e_ = std::to_string(empresa_);
    tecnico_ = Pessoa("PEDRO MECANICO", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("AUTO PECAS PAULISTA LTDA", base_ + 2, "pes_fl_cliente");
    Endereco(cliente_, "SP");
    mineiro_ = Pessoa("TRANSPORTES MINEIROS LTDA", base_ + 3, "pes_fl_cliente");
    Endereco(mineiro_, "MG");
    Configura("S");
    oleo_ = Produto("OLEO 5W30", base_ + 4, 243, "0");
    filtro_ = Produto("FILTRO DE AR", base_ + 5, 303, "0");
    // Sold by the box of 12, taxed by the unit.
    vela_ = Produto("VELA IGNICAO CX", base_ + 6, 243, "0");
    Owner("UPDATE produto SET pro_cd_unidadetributada = 1, pro_vl_quantidadetributada = 12 WHERE pro_cd_produto = " +
          std::to_string(vela_));
    revisao_ = Servico("REVISAO GERAL", base_ + 7, true);
    alinhamento_ = Servico("ALINHAMENTO", base_ + 8, true);
    RegistraEfeitosPedidoNFe();
  }
  void TearDown() override {
    qv::finance::cobranca::SetFabricaJanelaNFSe({});
    qv::nfe::RemoveEfeitosNFe("pedido");
    qv::nfe::RemoveEfeitosNFe("consignacao");
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<TForm_Cadastro_NFe*>(w)) n->Incluindo = n->Alterando = false;
    std::vector<QPointer<QWidget>> abertas;
    for (auto* w : QApplication::topLevelWidgets())
      if (qobject_cast<TForm_Cadastro_NFe*>(w) || qobject_cast<TForm_Cadastro_OrdemServico*>(w))
        abertas.emplace_back(w);
    for (auto& w : abertas) delete w.data();
    QApplication::processEvents();
    qv::reports::TConsulta::SetFonteAmbiente({});
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.data(); }
  // The logged company's municipality as the login leaves it.
  void Municipio(const char* codigo) {
    dao_->cdsEmpresa.Edit();
    dao_->cdsEmpresa.FieldByName("CODMUNICIPIO").SetValue(Variant(codigo));
    dao_->cdsEmpresa.Post();
  }

  void Endereco(const std::string& pessoa, const char* uf) {
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + pessoa + ", 'RUA DAS OFICINAS', 10, 'CENTRO', '" + uf + "', true)");
  }
  // The notes in the environment the fixture's lists read (2, homologation).
  void Configura(const char* usaDesconto) {
    Owner("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e_);
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_nfe, emc_tx_pedido) VALUES (" + e_ +
          ", '{\"observacaogeral\":\"OBS GERAL. \",\"ambiente\":2}', '{\"utilizadescontogerarnfe\":\"" + usaDesconto + "\"}')");
  }
  std::int64_t Produto(const char* nome, std::int64_t codigo, int cfop, const char* reducaoZerada) {
    return std::stoll(Owner(
        std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
                    "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, "
                    "pro_cd_unidademedidasaida, pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, "
                    "pro_vl_aliquotaicms, pro_cd_cstpissaida, pro_cd_cstcofinssaida, pro_vl_percentreducaobc, "
                    "pro_fl_perredbczerada, pro_vl_percdescontomaximo) VALUES ('") +
        nome + "', " + std::to_string(codigo) + ", 10, 4, " + std::to_string(sessao_->IDRede()) + ", 'S', 0, 'N', " +
        std::to_string(cfop) + ", 1, 1, 1, 1, 18, 1, 1, 0, '" + reducaoZerada + "', 50) RETURNING pro_cd_produto"));
  }
  // A service with every NFS-e datum (its CNAE and federal list item of the test's own keys), or
  // with none of them.
  std::int64_t Servico(const char* nome, std::int64_t codigo, bool completo) {
    std::string colunas, valores = "NULL, 0";
    if (completo) {
      const std::string k = std::to_string(codigo);
      Owner("INSERT INTO auxiliares.cnae_tipo (can_cd_cnae, can_ds_descricao) VALUES (" + k + ", 'MANUTENCAO')");
      Owner("INSERT INTO auxiliares.servico_tipo (sev_cd_servicotipo, sev_ds_numero, sev_ds_descricao) VALUES (" + k +
            ", '14.01', 'LUBRIFICACAO')");
      const std::string cnae = Owner("INSERT INTO cnae (cae_cd_cnaetipo, cae_cd_empresa) VALUES (" + k + ", " + e_ +
                                     ") RETURNING cae_cd_cnae");
      colunas = ", tse_cd_cnae, tse_cd_servicotipo";
      valores = "'0107', 2, " + cnae + ", " + k;
    }
    return std::stoll(Owner("INSERT INTO servico (tse_ds_descricao, tse_cd_codigo_externo, tse_cd_empresa, "
                            "tse_fl_issretido, tse_ds_municipal, tse_vl_aliquota_iss" + colunas + ") VALUES ('" +
                            nome + "', " + std::to_string(codigo) + ", " + e_ + ", 'S', " + valores +
                            ") RETURNING tse_cd_servico"));
  }
  // A billed order of `cliente` with these lines, saved as its record saves it; its number.
  int Ordem(const std::string& cliente, const std::vector<Linha>& produtos, const std::vector<Linha>& servicos,
            const char* financeiro = "R") {
    DataSet dp, ds;
    qv::core::TClasseBase("TOrdemServicoProduto").CriaCamposCDS(dp, true);
    dp.CreateDataSet();
    qv::core::TClasseBase("TOrdemServicoServico").CriaCamposCDS(ds, true);
    ds.CreateDataSet();
    Currency total, totais[2];
    int ordem = 0;
    for (const bool produto : {true, false}) {
      auto& cds = produto ? dp : ds;
      for (const auto& l : produto ? produtos : servicos) {
        const Currency bruto = (C(l.quantidade) * C(l.unitario)).Arredonda(2);
        const Currency liquido = bruto - C(l.desconto) - C(l.descontoOS);
        cds.Append();
        cds.FieldByName("ORDEMITEM").SetValue(Variant(++ordem));
        cds.FieldByName(produto ? "CODPRODUTO" : "CODSERVICO").SetValue(Variant(l.codigo));
        cds.FieldByName(produto ? "NOMEPRODUTO" : "DESCRICAOSERVICO")
            .SetValue(Variant("LINHA " + std::to_string(ordem)));
        cds.FieldByName("QUANTIDADE").SetValue(Variant(C(l.quantidade)));
        cds.FieldByName("VALORUNITARIO").SetValue(Variant(C(l.unitario)));
        cds.FieldByName("DESCONTO").SetValue(Variant(C(l.desconto)));
        cds.FieldByName("DESCONTOOS").SetValue(Variant(C(l.descontoOS)));
        cds.FieldByName("VALORLIQUIDO").SetValue(Variant(liquido));
        cds.FieldByName(produto ? "CODRESPPRODUTO" : "CODRESPSERVICO").SetValue(Variant(std::stoll(tecnico_)));
        if (produto) {
          cds.FieldByName("CUSTOUNITARIO").SetValue(Variant(C("4")));
          cds.FieldByName("VALORCUSTOTAL").SetValue(Variant(C("4") * C(l.quantidade)));
        }
        cds.Post();
        total += liquido;
        totais[produto ? 0 : 1] += liquido;
      }
    }
    TOrdemServico o;
    o.SetCampo("CODDESTINATARIO", std::stoll(cliente));
    o.SetCampo("CODRESPONSAVEL", std::stoll(tecnico_));
    o.SetCampo("CODBEM", std::stoll(Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, "
                                          "bem_cd_tipobem, bem_ds_placaveiculo) VALUES ('CAMINHAO', " + e_ + ", " +
                                          cliente + ", 1, 'ABC1D23') RETURNING bem_cd_bem")));
    o.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
    o.SetCampo("DATAENTREGA", qv::data::Date::Hoje());
    o.SetCampo("VALORPRODUTOS", totais[0]);
    o.SetCampo("VALORSERVICOS", totais[1]);
    o.SetCampo("STATUS", financeiro == std::string("R") ? "F" : "A");
    o.SetCampo("STATUSFINANCEIRO", financeiro);
    for (const char* v : {"VALORBRUTO", "VALORLIQUIDO"}) o.SetCampo(v, total);
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    o.preencheItens("TOrdemServicoProduto", dp);
    o.preencheItens("TOrdemServicoServico", ds);
    o.Insere();
    gw.ComiteWeb("TOrdemServico");
    return std::stoi(Valor("SELECT max(ors_cd_numero_ordem_servico) FROM ordem_servico WHERE ors_cd_empresa = " + e_));
  }
  TForm_Cadastro_OrdemServico& Abre() {
    janela_ = new TForm_Cadastro_OrdemServico;
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // `acao` on order `numero` from a freshly opened list; the NF-e window left open, if any.
  TForm_Cadastro_NFe* Na(int numero, void (TForm_Cadastro_OrdemServico::*acao)()) {
    auto& j = Abre();
    EXPECT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(numero)})) << numero;
    qv::ui::guarded([&j, acao] { (j.*acao)(); });
    QApplication::processEvents();
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<TForm_Cadastro_NFe*>(w); n && w->isVisible()) return n;
    return nullptr;
  }
  TForm_Cadastro_NFe* NFe(int numero) { return Na(numero, &TForm_Cadastro_OrdemServico::GerarNFeOrdemServico); }
  // The last message without its title.
  std::string Disse() const {
    std::string t = ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString();
    if (t.starts_with("Atenção\r")) t.erase(0, std::string("Atenção\r").size());
    if (t.ends_with("\r")) t.pop_back();
    return t;
  }
  std::string Link(int numero) {
    return Valor("SELECT coalesce(ors_cd_codnfe, 0) FROM ordem_servico WHERE ors_cd_empresa = " + e_ +
                 " AND ors_cd_numero_ordem_servico = " + std::to_string(numero));
  }
  static std::string Itens(TForm_Cadastro_NFe& n) {
    std::string s;
    for (n.cdsItens.First(); !n.cdsItens.Eof(); n.cdsItens.Next()) {
      for (const char* c : {"CONTROLEITEM", "CFOP", "QUANTIDADE", "VALORUNITARIO", "VALORDESCONTO", "QUANTIDADETRIBUTADA"})
        s += n.cdsItens.FieldByName(c).AsString() + " ";
      s += "| ";
    }
    return s;
  }

  QPointer<TForm_Cadastro_OrdemServico> janela_;
  std::string e_, tecnico_, mineiro_;
  std::int64_t oleo_ = 0, filtro_ = 0, vela_ = 0, revisao_ = 0, alinhamento_ = 0;
};

TEST_F(OrdemServicoNotasTest, TheProductsBecomeANoteLinkedOnSaveOnceAndFreedWhenCancelled) {
  const int aberta = Ordem(cliente_, {{oleo_, "1", "10"}}, {}, "N");
  EXPECT_EQ(NFe(aberta), nullptr);
  EXPECT_EQ(Disse(), "Ordem de serviço não foi faturada. Não é possível gerar NF-e.");
  const int soServicos = Ordem(cliente_, {}, {{revisao_, "1", "80"}});
  EXPECT_EQ(NFe(soServicos), nullptr);
  EXPECT_EQ(Disse(), "Ordem de serviço sem produtos para gerar NF-e!");

  const int n1 = Ordem(cliente_, {{oleo_, "2", "10", "1", "0,5"}, {vela_, "3", "5"}}, {{revisao_, "1", "80"}});
  auto* n = NFe(n1);
  ASSERT_NE(n, nullptr) << Disse() << mensagens_;
  EXPECT_TRUE(janela_.isNull() || !janela_->isVisible()) << "the service-order window closes";
  EXPECT_TRUE(n->Incluindo && n->IncluindoVia("NFEVIAORDEMSERVICO") && n->origemReabre == n->origemInclusao.tipo);
  EXPECT_EQ(n->origemInclusao.codigos,
            (std::vector<std::int64_t>{std::stoll(Valor("SELECT ors_cd_ordem_servico FROM ordem_servico WHERE "
                                                        "ors_cd_empresa = " + e_ + " AND ors_cd_numero_ordem_servico = " +
                                                        std::to_string(n1)))}));
  auto& d = n->cdsDados;
  EXPECT_EQ(d.FieldByName("NFEVIAORDEMSERVICO").AsString(), "S");
  EXPECT_EQ(d.FieldByName("NFEVIAPEDIDO").AsString(), "N");
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "AUTO PECAS PAULISTA LTDA");
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), 243);
  // Only the products; the price with the discount beside it; 3 boxes of 12 taxed as 36 units.
  EXPECT_EQ(Itens(*n), "1 5.102 2 10 1.5 2 | 2 5.102 3 5 0 36 | ");
  EXPECT_EQ(d.FieldByName("TOTALDESCONTO").AsCurrency(), C("1,5"));
  EXPECT_EQ(d.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(),
            "OBS GERAL. REF A ORDEM DE SERVIÇO NÚMERO: " + std::to_string(n1) +
                " - TÉCNICO/RESPONSÁVEL: PEDRO MECANICO");
  n->resize(1024, 640);
  QApplication::processEvents();
  ASSERT_TRUE(n->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_NFe-ordemservico-1024x640.png")));
  EXPECT_EQ(Link(n1), "0") << "nothing is written before the save";

  // Another workstation's note took the order meanwhile: this save fails whole.
  Owner("UPDATE ordem_servico SET ors_cd_codnfe = 999999 WHERE ors_cd_empresa = " + e_ +
        " AND ors_cd_numero_ordem_servico = " + std::to_string(n1));
  const std::string antes = Valor("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + e_);
  // The payment is the user's to give.
  n->cdsFormaPagamento.EmptyDataSet();
  n->cdsFormaPagamento.Append();
  n->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("90"));
  n->cdsFormaPagamento.FieldByName("VALOR").SetValue(Variant(Currency()));
  n->cdsFormaPagamento.Post();
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  EXPECT_TRUE(n->Alterando);
  EXPECT_NE((Disse() + mensagens_).find("Ordem de serviço já possui NF-e. A NF-e não foi gravada."),
            std::string::npos)
      << Disse() << mensagens_;
  EXPECT_EQ(Valor("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + e_), antes);
  mensagens_.clear();
  Owner("UPDATE ordem_servico SET ors_cd_codnfe = 0 WHERE ors_cd_empresa = " + e_);
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << Disse() << mensagens_;
  const std::string nota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Link(n1), nota);
  // The NF-e list names the order the note came from in "Doc. Origem".
  ASSERT_TRUE(n->Pesquisar()) << Disse() << mensagens_;
  ASSERT_TRUE(n->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(nota))}));
  EXPECT_EQ(n->TextoGrid(n->cdsPesquisa.RecNo() - 1, "NUMERODOC").toStdString(), std::to_string(n1));

  // Linked, it builds no second note.
  ui_->clear();
  EXPECT_EQ(NFe(n1), n) << "the NF-e window stays as it was";
  EXPECT_EQ(Disse(), "Ordem de serviço já possui NF-e!");

  // The note cancelled, the order is free for a new one.
  qv::nfe::TNFe cancelada;
  cancelada.SetCampo("CODIGO", std::stoll(nota));
  cancelada.SetCampo("NFEVIAORDEMSERVICO", "S");
  cancelada.CampoByName("STATUS")->SetValorOld("A");
  cancelada.SetCampo("STATUS", "C");
  cancelada.DepoisDeAtualizar();
  EXPECT_EQ(Link(n1), "0");
  auto* outra = NFe(n1);
  ASSERT_NE(outra, nullptr) << Disse();
  EXPECT_EQ(outra->cdsItens.RecordCount(), 2);
}

// An order received before its NF-e: the note is paid as the order was, its total taken from the
// order's forms in their order (cash first here), the services' share left out with the services.
// The products' note is built on the model alone, no NF-e window made. By the NF-e layout: vProd =
// sum of qCom x vUnCom (2 x 10 + 3 x 5 = 35,00), the discount apart (vDesc 1,50), vNF = vProd - vDesc
// = 33,50 (no freight, insurance, ST or IPI).
TEST_F(OrdemServicoNotasTest, TheProductsNoteIsBuiltWithNoWindow) {
  const int numero = Ordem(cliente_, {{oleo_, "2", "10", "1", "0,5"}, {vela_, "3", "5"}}, {{revisao_, "1", "80"}});
  const std::int64_t codigo = std::stoll(Valor("SELECT ors_cd_ordem_servico FROM ordem_servico WHERE ors_cd_empresa = " +
                                               e_ + " AND ors_cd_numero_ordem_servico = " + std::to_string(numero)));
  teste::JanelasNFeContadas janelas;
  ASSERT_TRUE(janelas.Registrada());
  qv::nfe::TNFeEmMontagem m;
  bool comecou = false;
  ASSERT_TRUE(MontaNFeOrdemServico(codigo, m, [&comecou] { comecou = true; })) << Disse() << mensagens_;
  EXPECT_TRUE(comecou);
  EXPECT_EQ(janelas.Criadas(), 0);
  EXPECT_EQ(janelas.Vivas(), 0);
  const auto& d = m.cdsDados;
  EXPECT_EQ(d.FieldByName("NFEVIAORDEMSERVICO").AsString(), "S");
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "AUTO PECAS PAULISTA LTDA");
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), 243);
  EXPECT_EQ(m.codigosOrigem, std::vector<std::int64_t>{codigo});
  EXPECT_EQ(m.cdsItens.RecordCount(), 2) << "only the products";
  EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency(), C("35"));
  EXPECT_EQ(d.FieldByName("TOTALDESCONTO").AsCurrency(), C("1,5"));
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency(), C("33,5"));
}

TEST_F(OrdemServicoNotasTest, AReceivedOrdersNoteIsPaidAsTheOrderWas) {
  const int n = Ordem(cliente_, {{oleo_, "2", "10"}}, {{revisao_, "1", "80"}});
  const std::string ordem = Valor("SELECT ors_cd_ordem_servico FROM ordem_servico WHERE ors_cd_empresa = " + e_ +
                                  " AND ors_cd_numero_ordem_servico = " + std::to_string(n));
  Owner("INSERT INTO ordem_servico_pagamento (orp_cd_ordem_servico, orp_cd_ordem, orp_vl_valor_pago, "
        "orp_ds_tipopagamento) VALUES (" + ordem + ", 1, 15, '01'), (" + ordem + ", 2, 85, '03')");
  auto* nota = NFe(n);
  ASSERT_NE(nota, nullptr) << Disse() << mensagens_;
  EXPECT_EQ(nota->cdsDados.FieldByName("TOTALNOTA").AsCurrency(), C("20"));
  std::string formas;
  auto& f = nota->cdsFormaPagamento;
  for (f.First(); !f.Eof(); f.Next())
    formas += f.FieldByName("TIPOPAGAMENTO").AsString() + ":" + f.FieldByName("VALOR").AsCurrency().Formata(2) + " ";
  EXPECT_EQ(formas, "01:15,00 03:5,00 ");
}

TEST_F(OrdemServicoNotasTest, PriceDiscountAndCfopFollowTheConfigurationAndTheRecipientsState) {
  struct Caso {
    const char* usaDesconto;
    bool mineiro;
    std::vector<Linha> linhas;
    const char* itens;
    const char* totalDesconto;
  };
  const Caso casos[] = {
      // The discounts inside the price: 18.50 over 2.
      {"N", false, {{oleo_, "2", "10", "1", "0,5"}}, "1 5.102 2 9.25 0 2 | ", "0"},
      // Another state: 5.102 becomes 6.102; 5.405 stays, its interstate CFOP is not on the list.
      {"S", true, {{oleo_, "1", "10"}, {filtro_, "1", "10"}}, "1 6.102 1 10 0 1 | 2 5.405 1 10 0 1 | ", "0"},
      // The order's shares of four decimals reach the note in cents that add up to the discount.
      {"S", false, {{oleo_, "2", "50", "0", "7,144"}, {vela_, "1", "30", "2", "2,856"}},
       "1 5.102 2 50 7.14 2 | 2 5.102 1 30 4.86 12 | ", "12"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    Configura(c.usaDesconto);
    const int numero = Ordem(c.mineiro ? mineiro_ : cliente_, c.linhas, {});
    auto* n = NFe(numero);
    ASSERT_NE(n, nullptr) << Disse() << mensagens_;
    if (c.mineiro) {
      EXPECT_EQ(n->UFDestinatario(), "MG");
    }
    EXPECT_EQ(Itens(*n), c.itens);
    EXPECT_EQ(n->cdsDados.FieldByName("TOTALDESCONTO").AsCurrency(), C(c.totalDesconto));
    n->Incluindo = n->Alterando = false;
    n->close();
  }
}

TEST_F(OrdemServicoNotasTest, TheServicesBecomeAnNFSeOnceEveryServiceIsComplete) {
  auto nfse = std::make_shared<NFSeFalsa::Estado>();
  const auto gera = [this](int numero) { Na(numero, &TForm_Cadastro_OrdemServico::GerarNFSeOrdemServico); };

  // No NFS-e window in this installation: said, and nothing changes.
  const int n1 = Ordem(cliente_, {{oleo_, "1", "10"}},
                       {{revisao_, "1", "100", "5", "2,5"}, {alinhamento_, "2", "40", "0", "1,3333"}});
  gera(n1);
  EXPECT_EQ(Disse(), "A emissão de NFS-e não está disponível nesta instalação.");
  EXPECT_TRUE(janela_->isVisible()) << "the service-order window stays";

  Municipio("3550308");
  qv::finance::cobranca::SetFabricaJanelaNFSe([nfse] { return std::make_unique<NFSeFalsa>(nfse); });
  gera(Ordem(cliente_, {}, {{revisao_, "1", "80"}}, "N"));
  EXPECT_EQ(Disse(), "Ordem de serviço não foi faturada. Não é possível gerar NFS-e.");
  gera(Ordem(cliente_, {{oleo_, "1", "10"}}, {}));
  EXPECT_EQ(Disse(), "Ordem de serviço sem serviços para gerar NFS-e!");
  const auto semCadastro = Servico("LAVAGEM", base_ + 9, false);
  const auto outroSem = Servico("POLIMENTO", base_ + 10, false);
  gera(Ordem(cliente_, {}, {{revisao_, "1", "80"}, {semCadastro, "1", "30"}, {outroSem, "1", "20"}}));
  const std::string bloco = " - Cnae. \r\n - Item Lista Federal. \r\n - Item Lista Municipal. \r\n - Alíquota ISS. \r\n\r\n";
  EXPECT_EQ(Disse(), "Cadastro incompleto, favor corrigir para prosseguir:\r" + std::to_string(base_ + 9) +
                         " - LAVAGEM\r\n" + bloco + std::to_string(base_ + 10) + " - POLIMENTO\r\n" + bloco);
  EXPECT_TRUE(nfse->itens.empty());
  // The open NFS-e window keeps the note being typed there: nothing more is said and this window stays.
  nfse->mantida = true;
  ui_->clear();
  gera(n1);
  EXPECT_EQ(Disse(), "");
  EXPECT_TRUE(janela_->isVisible());
  EXPECT_TRUE(nfse->itens.empty());
  EXPECT_FALSE(nfse->mostrada);
  nfse->mantida = false;

  gera(n1);
  ASSERT_EQ(nfse->itens.size(), 2u) << Disse();
  EXPECT_TRUE(nfse->mostrada);
  EXPECT_TRUE(janela_.isNull() || !janela_->isVisible()) << "the service-order window closes";
  EXPECT_EQ(nfse->ordem, std::stoll(Valor("SELECT ors_cd_ordem_servico FROM ordem_servico WHERE ors_cd_empresa = " +
                                          e_ + " AND ors_cd_numero_ordem_servico = " + std::to_string(n1))));
  EXPECT_EQ(nfse->tomador, base_ + 2);
  EXPECT_EQ(nfse->nomeTomador, "AUTO PECAS PAULISTA LTDA");
  const auto& a = nfse->itens[0];
  const auto& b = nfse->itens[1];
  EXPECT_EQ(a.at("CONTROLE").AsString() + " " + b.at("CONTROLE").AsString(), "1 2");
  // 5.00 + 2.50; the second line's 1.3333 in cents.
  EXPECT_DOUBLE_EQ(a.at("DESCONTOINCONDICIONADO").AsDouble(), 7.5);
  EXPECT_DOUBLE_EQ(b.at("DESCONTOINCONDICIONADO").AsDouble(), 1.33);
  EXPECT_DOUBLE_EQ(a.at("DESCONTOCONDICIONADO").AsDouble(), 0);
  EXPECT_DOUBLE_EQ(a.at("VALORSERVICO").AsDouble(), 100);
  EXPECT_DOUBLE_EQ(b.at("VALORSERVICO").AsDouble(), 40);
  EXPECT_DOUBLE_EQ(b.at("QUANTIDADE").AsDouble(), 2);
  EXPECT_EQ(a.at("ISSRETIDO").AsString(), "N") << "the register says withheld";
  EXPECT_EQ(a.at("DESCRICAOSERVICO").AsString(), "LINHA 2");
  EXPECT_EQ(a.at("CODSERVICO").TryInt64().value_or(0), revisao_);
  EXPECT_EQ(a.at("CODIGOEXTERNOSERVICO").TryInt64().value_or(0), base_ + 7) << "the code the NFS-e's list shows";
  EXPECT_EQ(a.at("UFINCIDENCIA").AsString() + " " + a.at("CODMUNINCIDENCIA").AsString(), "SP 3550308")
      << "the company's, where the note is issued";
  EXPECT_DOUBLE_EQ(a.at("ALIQUOTA").AsDouble(), 2);
  EXPECT_EQ(a.at("CODMUNICIPAL").AsString(), "0107");
  // The service's CNAE, the activity its register names, is the NFS-e item's.
  EXPECT_EQ(a.at("CNAECODIGO").AsString() + " " + a.at("CNAEDESCRICAO").AsString(),
            std::to_string(base_ + 7) + " MANUTENCAO");

  // Once the NFS-e window's save linked an NFS-e, the order builds no second one.
  Owner("UPDATE ordem_servico SET ors_cd_codnfse = 77 WHERE ors_cd_empresa = " + e_ +
        " AND ors_cd_numero_ordem_servico = " + std::to_string(n1));
  nfse->itens.clear();
  gera(n1);
  EXPECT_EQ(Disse(), "Ordem de serviço já possui NFS-e!");
  EXPECT_TRUE(nfse->itens.empty());
}

}  // namespace
}  // namespace qv::vendas
