// An order becomes an NF-e through the NF-e window's building protocol, headless against the local
// application server: one billed order filled and saved (the order marked in the note's batch, a
// taken order refusing the whole save); several marked orders in one note (freight once per order,
// payments summed per code), a cancelled build leaving them untouched and reopening the order
// window; the refusals of both actions; the CFOP of ST items, interstate CFOPs, a cash-desk order
// and the unit price without discounts; and the whole way on to the authorised note, its stock, title
// and DANFE, against the local state authority.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "fiscal/nfe/envio/tests/LeituraDanfe.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/ErrorGuard.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_NFECFOP.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"
#include "stock/movimentos/ProdutoPerda.h"
#include "stock/movimentos/janelas/NFeDeMovimento.h"
#include "reports/Consulta.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "core/gui/DataSetTableModel.h"
#include "platform/ui/Ribbon.h"
#include "sales/janelas/PedidoNFe.h"
#include "sales/tests/JanelaVendaTeste.h"
#include "sales/tests/JanelasNFeContadas.h"
#include "platform/text/Numero.h"
#include "tests/support/LocaleBrasil.h"
#include "sales/OrigensNFeVendas.h"
#include "stock/OrigensNFeEstoque.h"

#include <functional>
#include <string_view>

namespace qv::vendas {
namespace {

using qv::data::Variant;
using qv::nfe::TForm_Cadastro_NFe;

// The open window of that class.
template <class W>
W* Aberta() {
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<W*>(w); j && w->isVisible()) return j;
  return nullptr;
}

class PedidoNFeTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    qv::nfe::RegistraJanelasNFe();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    Empresa("SP");
    e_ = std::to_string(empresa_);
    vendedor_ = Pessoa("ANA VENDEDORA", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("MERCADO BOA VISTA LTDA", base_ + 2, "pes_fl_cliente");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + cliente_ + ", 'RUA DAS FLORES', 100, 'CENTRO', 'SP', true)");
    outro_ = Pessoa("OUTRO CLIENTE", base_ + 3, "pes_fl_cliente");
    // The series is in use: the next note takes number 11 without the numbering dialog.
    Owner("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
          "VALUES (" + e_ + ", 2, 55, 1, 10)");
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_pedido, emc_tx_nfe) VALUES (" + e_ +
          ", '{\"utilizadescontogerarnfe\":\"S\"}', '{\"observacaogeral\":\"OBS GERAL. \"}')");
    caneta_ = Produto("CANETA AZUL", base_ + 4, 243);
    caderno_ = Produto("CADERNO", base_ + 5, 243);
  }
  void TearDown() override {
    std::vector<QPointer<QWidget>> abertas;
    for (auto* w : QApplication::topLevelWidgets())
      if (qobject_cast<TForm_Cadastro_NFe*>(w) || qobject_cast<TForm_Cadastro_Pedido*>(w)) abertas.emplace_back(w);
    for (auto& w : abertas) {
      if (auto* n = qobject_cast<TForm_Cadastro_NFe*>(w.data())) n->Incluindo = n->Alterando = false;
      delete w.data();
    }
    QApplication::processEvents();
    janela_.clear();
    qv::reports::TConsulta::SetFonteAmbiente({});
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.data(); }

  std::int64_t Produto(const char* nome, std::int64_t codigo, int cfop, const char* zerada = "N") {
    return std::stoll(Owner(
        std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
                    "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, "
                    "pro_cd_unidademedidasaida, pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, "
                    "pro_vl_aliquotaicms, pro_cd_cstpissaida, pro_cd_cstcofinssaida, pro_vl_percentreducaobc, "
                    "pro_fl_perredbczerada) VALUES ('") +
        nome + "', " + std::to_string(codigo) + ", 10, 4, " + std::to_string(sessao_->IDRede()) + ", 'S', 0, 'N', " +
        std::to_string(cfop) + ", 1, 1, 1, 1, 18, 1, 1, 0, '" + zerada + "') RETURNING pro_cd_produto"));
  }

  struct ItemPedido {
    std::int64_t produto;
    const char* quantidade;
    const char* unitario;
    const char* liquido;
    const char* st = "0";
  };
  // A saved order of `cliente`: status, financial status, freight, ST, cash desk, its items and
  // payment lines (code, value).
  std::int64_t Pedido(const std::string& cliente, const char* status, const char* financeiro,
                      std::vector<ItemPedido> itens, std::vector<std::pair<const char*, const char*>> pagamentos,
                      const char* frete = "0", const char* st = "0", int tipo = 0, std::int64_t caixa = 0) {
    double liquido = 0;
    for (const auto& i : itens) liquido += qv::text::LeNumero(i.liquido).value_or(0);
    const std::string p = Owner(
        "INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_dt_emissao, ped_cd_vendedor, "
        "ped_cd_operador, ped_fl_status, ped_fl_statusfinanceiro, ped_cd_tipodocumento, ped_vl_valorbruto, "
        "ped_vl_desconto, ped_vl_valorliquido, ped_cd_tipopedido, ped_vl_frete, ped_vl_valoricmsst, ped_cd_caixa, "
        "ped_vl_desconto_item) VALUES (" + e_ + ", " + std::to_string(++numero_) + ", " + cliente + ", current_date, " +
        vendedor_ + ", 1, '" + status + "', '" + financeiro + "', 0, " + qv::text::NumeroGeral(liquido) + ", 0, " +
        qv::text::NumeroGeral(liquido) + ", " + std::to_string(tipo) + ", " + frete + ", " + st + ", " +
        (caixa ? std::to_string(caixa) : "NULL") + ", 0) RETURNING ped_cd_pedido");
    int ordem = 0;
    for (const auto& i : itens)
      Owner("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
            "pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, pei_fl_cancelado, "
            "pei_fl_alteraestoque, pei_vl_pesototal, pei_vl_valoricmsst) VALUES (" + p + ", " + std::to_string(++ordem) +
            ", " + std::to_string(i.produto) + ", " + i.quantidade + ", " + i.unitario + ", " + i.liquido +
            ", 4, 4, 'N', 'S', 0.5, " + i.st + ")");
    int o = 0;
    for (const auto& [tipoPagamento, valor] : pagamentos)
      // Keys from the table's sequence, as the receipts of tests running beside this one take them.
      Owner("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipopagamento, ppa_vl_valor) VALUES (" +
            p + ", " + std::to_string(++o) + ", '" + tipoPagamento + "', " + valor + ")");
    return std::stoll(p);
  }

  TForm_Cadastro_Pedido& AbreLista() {
    QWidget* w = nullptr;
    EXPECT_TRUE(qv::core::gui::API::CriaForm(w, "TForm_Cadastro_Pedido"));
    janela_ = qobject_cast<TForm_Cadastro_Pedido*>(w);
    QApplication::processEvents();
    janela_->Pesquisar();
    return *janela_;
  }
  void Seleciona(TForm_Cadastro_Pedido& j, std::int64_t pedido) {
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(pedido)})) << pedido;
  }
  TForm_Cadastro_NFe* NFe() { return Aberta<TForm_Cadastro_NFe>(); }
  // The NF-e window as "Gerar NF-e" of the order's row leaves it (none when the order is refused).
  TForm_Cadastro_NFe* NotaDoPedido(std::int64_t pedido) {
    auto& j = AbreLista();
    Seleciona(j, pedido);
    GeraNFePedido(j);
    QApplication::processEvents();
    return NFe();
  }
  std::string Ped(std::int64_t pedido) {
    return Valor("SELECT coalesce(ped_cd_tipodocumento, 0) || ' ' || coalesce(ped_cd_status_andamento, 0) || ' ' || "
                 "coalesce(ped_cd_coddocumento, 0) FROM pedido WHERE ped_cd_pedido = " + std::to_string(pedido));
  }
  std::string Notas() { return Valor("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + e_); }
  static std::string Itens(TForm_Cadastro_NFe& n, std::initializer_list<const char*> campos) {
    std::string s;
    for (n.cdsItens.First(); !n.cdsItens.Eof(); n.cdsItens.Next()) {
      for (const char* c : campos) {
        const auto& f = n.cdsItens.FieldByName(c);
        s += (f.DataType() == qv::core::ftCurrency ? f.AsCurrency().Formata(2) : f.AsString()) + " ";
      }
      s += "| ";
    }
    return s;
  }
  static std::string Pagamentos(TForm_Cadastro_NFe& n) {
    std::string s;
    auto& p = n.cdsFormaPagamento;
    for (p.First(); !p.Eof(); p.Next())
      s += p.FieldByName("TIPOPAGAMENTO").AsString() + "=" + p.FieldByName("VALOR").AsCurrency().Formata(2) + " ";
    return s;
  }
  std::string Caixas() const {
    std::string s;
    for (const auto& b : ui_->boxes()) s += b.text.toStdString() + "\n";
    return s;
  }
  std::string UltimaMensagem() const { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : ""; }
  // The CFOP dialog, when it opens: its preselection and text recorded, `indice` chosen.
  void RespondeCfop(int indice) {
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [this, t, indice] {
      auto* d = qobject_cast<qv::nfe::TForm_Input_NFECFOP*>(QApplication::activeModalWidget());
      if (!d) return;
      cfopPreselecionado_ = d->ItemIndex();
      cfopTexto_ = d->Texto().toStdString();
      for (const bool grande : {false, true}) {
        if (grande) d->resize(1024, 640);
        QApplication::processEvents();
        d->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/nfe-cfop") +
                       (grande ? QStringLiteral("-1024x640.png") : QStringLiteral(".png")));
      }
      d->SetItemIndex(indice);
      d->btConfirmarClick();
      t->stop();
      t->deleteLater();
    });
    t->start();
  }

  // A loss of four pens, for a note to the company itself; its key.
  std::string PerdaDaEmpresa() {
    qv::estoque::InstalaNFeDeMovimento();
    Owner("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (370, '5.927', "
          "'BAIXA DE ESTOQUE DECORRENTE DE PERDA, ROUBO OU DETERIORACAO') ON CONFLICT DO NOTHING");
    cnpjProprio_ = "77" + std::string(12 - std::min<std::size_t>(12, e_.size()), '0') + e_;
    const auto propria = Pessoa("A PROPRIA EMPRESA", base_ + 6, "pes_fl_cliente");
    Owner("UPDATE pessoa SET pes_fl_ativo = 'S' WHERE pes_cd_pessoa = " + propria);
    Owner("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj) VALUES (" + propria + ", '" + cnpjProprio_ + "')");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + propria + ", 'RUA DA EMPRESA', 1, 'CENTRO', 'SP', true)");
    qv::estoque::perdas::Incluir({{caneta_, 4, 7.5, qv::data::Date::Hoje(), "QUEBRA"}});
    return Valor("SELECT max(prp_cd_produto_perda) FROM produto_perda WHERE prp_cd_empresa = " + e_);
  }
  qv::estoque::NFeOrigem NotaDaPerda(const std::string& perda) {
    return qv::estoque::MontaNFePerda({std::stoll(perda)}, {cnpjProprio_, "SP", 1});
  }

  QPointer<TForm_Cadastro_Pedido> janela_;
  std::string e_, outro_, cnpjProprio_;
  std::int64_t caneta_ = 0, caderno_ = 0;
  int numero_ = 1500;
  int cfopPreselecionado_ = -1;
  std::string cfopTexto_;
};

TEST_F(PedidoNFeTest, ABilledOrderBuildsItsNoteAndTheSaveMarksItInTheSameBatch) {
  const auto pedido = Pedido(cliente_, "N", "R", {{caneta_, "2", "30", "60"}, {caderno_, "1", "40", "40"}},
                             {{"01", "100"}});
  // The pens' stock: 12 at the company's principal place, 5 at another; none of the notebooks.
  const std::string principal = Owner("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e_ +
                                      " AND loe_fl_principal = 'S' ORDER BY 1 LIMIT 1");
  ASSERT_FALSE(principal.empty());
  const std::string deposito = Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_principal, "
                                     "loe_fl_ativo) VALUES ('DEPOSITO', " + e_ + ", 'N', 'S') RETURNING loe_cd_local_estoque");
  const std::string caneta = std::to_string(caneta_);
  Owner("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" + caneta + ", " +
        principal + ", 12), (" + caneta + ", " + deposito + ", 5)");
  auto& j = AbreLista();
  Seleciona(j, pedido);
  GeraNFePedido(j);
  QApplication::processEvents();
  EXPECT_TRUE(janela_.isNull() || !janela_->isVisible()) << "the order window closes";
  auto* n = NFe();
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  EXPECT_TRUE(n->Alterando && n->Incluindo && n->IncluindoVia("NFEVIAPEDIDO") && n->origemReabre == n->origemInclusao.tipo);
  EXPECT_EQ(n->origemInclusao.codigos, (std::vector<std::int64_t>{pedido}));
  auto& d = n->cdsDados;
  EXPECT_EQ(d.FieldByName("NFEVIAPEDIDO").AsString(), "S");
  EXPECT_EQ(d.FieldByName("NUMERONFE").AsInteger(), 11);
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), 243);
  // The first item's stock as the window opens: its place's 12 and the 17 of all places (the stock
  // register's rows above); the second item's, none, once the cursor moves to it.
  EXPECT_EQ(n->cdsItens.FieldByName("CODPRODUTO").AsInteger(), caneta_);
  EXPECT_EQ(n->EstoqueLocal(), QStringLiteral("12,00"));
  EXPECT_EQ(n->EstoqueTotal(), QStringLiteral("17,00"));
  n->cdsItens.Next();
  QApplication::processEvents();
  EXPECT_EQ(n->cdsItens.FieldByName("CODPRODUTO").AsInteger(), caderno_);
  EXPECT_EQ(n->EstoqueLocal(), QStringLiteral("0,00"));
  EXPECT_EQ(n->EstoqueTotal(), QStringLiteral("0,00"));
  n->cdsItens.First();
  QApplication::processEvents();
  EXPECT_EQ(Itens(*n, {"CONTROLEITEM", "CODCFOP", "QUANTIDADE", "VALORUNITARIO", "VALORTOTAL", "VALORICMS"}),
            "1 243 2,00 30,00 60,00 10,80 | 2 243 1,00 40,00 40,00 7,20 | ");
  EXPECT_EQ(Pagamentos(*n), "01=100,00 ");
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "100,00");
  EXPECT_EQ(d.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(),
            "OBS GERAL. REF AO PEDIDO NÚMERO: " + std::to_string(numero_) + " - VENDEDOR: ANA VENDEDORA");
  EXPECT_EQ(d.FieldByName("ALTERAESTOQUE").AsString(), "S");
  ASSERT_TRUE(n->AlteraEstoqueNota()->isEnabled());
  EXPECT_EQ(Ped(pedido), "0 0 0") << "nothing is written before the save";

  // Another workstation bills the order meanwhile: the whole save is refused, nothing written.
  Owner("UPDATE pedido SET ped_cd_tipodocumento = 2 WHERE ped_cd_pedido = " + std::to_string(pedido));
  const std::string antes = Notas();
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  EXPECT_TRUE(n->Alterando);
  EXPECT_NE((Caixas() + mensagens_).find("Pedido já capturado por um documento fiscal. A NF-e não foi gravada."),
            std::string::npos)
      << Caixas() << mensagens_;
  EXPECT_EQ(Notas(), antes);
  EXPECT_EQ(Ped(pedido), "2 0 0");

  // Handed back, the same note saves and marks the order with it.
  Owner("UPDATE pedido SET ped_cd_tipodocumento = 0 WHERE ped_cd_pedido = " + std::to_string(pedido));
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << UltimaMensagem() << mensagens_;
  const std::string nota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Ped(pedido), "1 5 " + nota);
  EXPECT_EQ(Valor("SELECT nfe_fl_nfeviapedido || ' ' || to_char(nfe_vl_totalnota, 'FM990.00') FROM nfe "
                  "WHERE nfe_cd_nfe = " + nota),
            "S 100.00");
  EXPECT_FALSE(n->IncluindoVia("NFEVIAPEDIDO"));
  EXPECT_TRUE(n->origemInclusao.codigos.empty());

  // The order is now invoiced: a second note is refused by the order window.
  auto& k = AbreLista();
  Seleciona(k, pedido);
  GeraNFePedido(k);
  EXPECT_EQ(UltimaMensagem(), "Pedido já capturado por uma NF-e. Não é possível gerar NF-e novamente.");
}

// The order's note is built on the model alone: no NF-e window is made (the window registry's factory
// is never called, no such widget exists) while the header, the items, their ICMS and the totals are
// written. Expected figures by the NF-e layout's arithmetic: the freight is apportioned by item value
// and enters the ICMS base (vBC = vProd + vFrete, ICMS = vBC x 18%), vNF = vProd + vFrete. The window
// then opens on the built note, numbers it and shows the same figures.
TEST_F(PedidoNFeTest, AnOrdersNoteIsBuiltWithNoWindowAndTheWindowOpensOnIt) {
  const auto pedido = Pedido(cliente_, "N", "R", {{caneta_, "2", "30", "60"}, {caderno_, "1", "40", "40"}},
                             {{"01", "110"}}, "10");
  teste::JanelasNFeContadas janelas;
  ASSERT_TRUE(janelas.Registrada());
  ASSERT_EQ(janelas.Vivas(), 0);

  auto montada = std::make_unique<qv::nfe::TNFeEmMontagem>();
  auto& m = *montada;
  ASSERT_TRUE(MontaNFePedido(pedido, base_ + 2, m)) << UltimaMensagem() << mensagens_;
  EXPECT_EQ(janelas.Criadas(), 0);
  EXPECT_EQ(janelas.Vivas(), 0);

  const auto& d = m.cdsDados;
  auto valor = [&d](const char* campo) { return d.FieldByName(campo).AsCurrency().Formata(2); };
  EXPECT_EQ(d.FieldByName("MODELONOTA").AsInteger(), 55);
  EXPECT_EQ(d.FieldByName("TIPOOPERACAO").AsInteger(), 1);
  EXPECT_EQ(d.FieldByName("STATUS").AsString(), "G");
  EXPECT_EQ(d.FieldByName("NFEVIAPEDIDO").AsString(), "S");
  EXPECT_EQ(d.FieldByName("NFEVIAORDEMSERVICO").AsString(), "N");
  EXPECT_EQ(d.FieldByName("CODDESTINATARIO").AsString(), cliente_);
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), 243);
  EXPECT_EQ(d.FieldByName("INDICACAODESTINO").AsInteger(), 1) << "a recipient in the company's state";
  EXPECT_TRUE(d.FieldByName("NUMERONFE").IsNull() || d.FieldByName("NUMERONFE").AsInteger() == 0)
      << "the number is the window's";
  EXPECT_EQ(d.FieldByName("ALTERAESTOQUE").AsString(), "S");
  EXPECT_FALSE(m.estoqueFixo);
  EXPECT_EQ(m.origem, qv::vendas::OrigemNFePedido());
  EXPECT_EQ(m.codigosOrigem, std::vector<std::int64_t>{pedido});
  EXPECT_EQ(m.destinatario.UFMaiuscula(), "SP");

  std::string itens;
  auto& i = m.cdsItens;
  for (i.First(); !i.Eof(); i.Next())
    for (const char* c : {"CONTROLEITEM", "CODCFOP", "QUANTIDADE", "VALORUNITARIO", "VALORTOTAL", "VALORFRETE",
                          "VALORBCICMS", "ALIQUOTAICMS", "VALORICMS"})
      itens += (i.FieldByName(c).DataType() == qv::core::ftCurrency ? i.FieldByName(c).AsCurrency().Formata(2)
                                                                   : i.FieldByName(c).AsString()) +
               (std::string_view(c) == "VALORICMS" ? " | " : " ");
  // 60 + 6 of the freight at 18% = 11,88; 40 + 4 at 18% = 7,92.
  EXPECT_EQ(itens, "1 243 2,00 30,00 60,00 6,00 66,00 18,00 11,88 | 2 243 1,00 40,00 40,00 4,00 44,00 18,00 7,92 | ");
  EXPECT_EQ(valor("TOTALPRODUTOS"), "100,00");
  EXPECT_EQ(valor("TOTALFRETE"), "10,00");
  EXPECT_EQ(valor("TOTALBCICMS"), "110,00");
  EXPECT_EQ(valor("TOTALICMS"), "19,80");
  EXPECT_EQ(valor("TOTALNOTA"), "110,00");
  std::string formas;
  for (m.cdsFormaPagamento.First(); !m.cdsFormaPagamento.Eof(); m.cdsFormaPagamento.Next())
    formas += m.cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").AsString() + "=" +
              m.cdsFormaPagamento.FieldByName("VALOR").AsCurrency().Formata(2) + " ";
  EXPECT_EQ(formas, "01=110,00 ");
  EXPECT_EQ(Ped(pedido), "0 0 0") << "nothing is written by the building";

  // The window opens on the built note for the review: numbered there, the same figures.
  auto* n = qv::nfe::AbreNaJanelaNFe(std::move(montada));
  QApplication::processEvents();
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  EXPECT_EQ(janelas.Criadas(), 1);
  EXPECT_EQ(&n->Nota(), &m) << "the window's model is the very note the builder filled";
  EXPECT_EQ(NFe(), n);
  EXPECT_TRUE(n->Alterando && n->Incluindo && n->IncluindoVia("NFEVIAPEDIDO") && n->origemReabre == n->origemInclusao.tipo);
  EXPECT_EQ(n->origemInclusao.codigos, (std::vector<std::int64_t>{pedido}));
  EXPECT_EQ(n->cdsDados.FieldByName("NUMERONFE").AsInteger(), 11);
  EXPECT_EQ(n->cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  EXPECT_EQ(n->cdsDados.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "110,00");
  EXPECT_EQ(Itens(*n, {"CONTROLEITEM", "CODCFOP", "VALORTOTAL", "VALORICMS"}),
            "1 243 60,00 11,88 | 2 243 40,00 7,92 | ");
  EXPECT_EQ(Pagamentos(*n), "01=110,00 ");
  EXPECT_EQ(n->DadosDestinatario().UF, "SP");
  ASSERT_TRUE(n->AlteraEstoqueNota()->isEnabled());
  EXPECT_TRUE(n->AlteraEstoqueNota()->isChecked());
}

// The bank-slip line ("15") was never recognised once its trimmed code outlived the field's text.
TEST_F(PedidoNFeTest, ASlipPaymentLineGivesTheNoteItsInvoice) {
  const auto pedido = Pedido(cliente_, "N", "R", {{caneta_, "2", "30", "60"}}, {{"01", "20"}, {"15", "40"}});
  auto* n = NotaDoPedido(pedido);
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  auto& d = n->cdsDados;
  EXPECT_EQ(d.FieldByName("NUMEROFATURA").AsString(), std::to_string(numero_));
  EXPECT_EQ(d.FieldByName("VALORORIGINALFATURA").AsCurrency().Formata(2), "40,00");
  EXPECT_EQ(d.FieldByName("VALORLIQUIDOFATURA").AsCurrency().Formata(2), "40,00");
  EXPECT_EQ(Pagamentos(*n), "01=20,00 15=40,00 ");
  n->btnCancelarClick();
}

TEST_F(PedidoNFeTest, TheFourRefusalsOfOneOrder) {
  const auto cancelado = Pedido(cliente_, "C", "R", {{caneta_, "1", "10", "10"}}, {});
  const auto aberto = Pedido(cliente_, "N", "N", {{caneta_, "1", "10", "10"}}, {});
  const auto troca = Pedido(cliente_, "N", "N", {{caneta_, "1", "10", "10"}}, {}, "0", "0", 2);
  const auto nfce = Pedido(cliente_, "N", "R", {{caneta_, "1", "10", "10"}}, {});
  Owner("UPDATE pedido SET ped_cd_tipodocumento = 2 WHERE ped_cd_pedido = " + std::to_string(nfce));
  const std::pair<std::int64_t, const char*> casos[] = {
      {cancelado, "Pedido já cancelado. Não é possível gerar NF-e."},
      {aberto, "Pedido não foi faturado. Não é possível gerar NF-e."},
      {nfce, "Pedido já capturado por uma NFC-e. Não é possível gerar NF-e."}};
  auto& j = AbreLista();
  for (const auto& [pedido, texto] : casos) {
    Seleciona(j, pedido);
    GeraNFePedido(j);
    EXPECT_EQ(UltimaMensagem(), texto);
    EXPECT_EQ(NFe(), nullptr);
  }
  j.cdsPesquisa.EmptyDataSet();
  GeraNFePedido(j);
  EXPECT_EQ(UltimaMensagem(), "Informe pedido para continuar!");
  // An exchange never received passes the billing check.
  j.Pesquisar();
  Seleciona(j, troca);
  GeraNFePedido(j);
  ASSERT_NE(NFe(), nullptr) << UltimaMensagem();
}

TEST_F(PedidoNFeTest, TwoMarkedOrdersMakeOneNoteAndACancelledBuildLeavesThemUntouched) {
  const auto a = Pedido(cliente_, "N", "R", {{caneta_, "2", "30", "60"}}, {{"01", "50"}, {"15", "20"}}, "10");
  const auto b = Pedido(cliente_, "N", "R", {{caderno_, "1", "40", "40"}, {caneta_, "1", "30", "30"}}, {{"01", "85"}},
                        "15");
  const auto c = Pedido(cliente_, "N", "R", {{caderno_, "3", "40", "120"}}, {{"01", "120"}});
  auto& j = AbreLista();
  EntraMarcacaoVariosPedidos(j);
  auto* barra = j.findChild<QWidget*>(QStringLiteral("bmVariosPedidosNFe"));
  ASSERT_NE(barra, nullptr);
  EXPECT_TRUE(barra->isVisibleTo(&j));
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("bmOpcoesPedido"))->isVisibleTo(&j));

  j.resize(1280, 720);
  Foto("pedido-varios-nfe");
  // Nothing marked.
  GeraNFeMarcados(j);
  EXPECT_EQ(UltimaMensagem(), "Nenhum item encontrado. Tente novamente!");
  // The space key marks the current row and moves on.
  Seleciona(j, a);
  SelecionaMarcado(j);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("CODIGO").AsInteger(), b);
  SelecionaMarcado(j);
  (void)c;
  GeraNFeMarcados(j);
  auto* n = NFe();
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  EXPECT_EQ(n->origemInclusao.codigos, (std::vector<std::int64_t>{a, b}));
  EXPECT_EQ(Itens(*n, {"CONTROLEITEM", "CODPRODUTO", "VALORTOTAL"}),
            "1 " + std::to_string(caneta_) + " 60,00 | 2 " + std::to_string(caderno_) + " 40,00 | 3 " +
                std::to_string(caneta_) + " 30,00 | ");
  EXPECT_EQ(n->cdsDados.FieldByName("TOTALFRETE").AsCurrency().Formata(2), "25,00");
  EXPECT_EQ(n->cdsDados.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "155,00");
  EXPECT_EQ(Pagamentos(*n), "01=135,00 15=20,00 ");
  EXPECT_EQ(n->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(), "OBS GERAL. ");

  // Cancelled: the orders stay as they were; closing the NF-e window opens the order window again.
  ui_->answer(true);
  n->btnCancelarClick();
  EXPECT_FALSE(n->IncluindoVia("NFEVIAPEDIDO"));
  n->close();
  QApplication::processEvents();
  EXPECT_EQ(Ped(a), "0 0 0");
  EXPECT_EQ(Ped(b), "0 0 0");
  janela_ = Aberta<TForm_Cadastro_Pedido>();
  ASSERT_FALSE(janela_.isNull()) << "the order window opens again";

  // Built again and saved: one note updates both orders.
  auto& k = *janela_;
  k.Pesquisar();
  EntraMarcacaoVariosPedidos(k);
  Seleciona(k, a);
  SelecionaMarcado(k);
  SelecionaMarcado(k);
  GeraNFeMarcados(k);
  n = NFe();
  ASSERT_NE(n, nullptr);
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << UltimaMensagem() << mensagens_;
  const std::string nota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Ped(a), "1 5 " + nota);
  EXPECT_EQ(Ped(b), "1 5 " + nota);
  EXPECT_EQ(Ped(c), "0 0 0");
}

// Several orders' note built on the model alone, no NF-e window made: each order's freight once
// (10 + 15), vNF = vProd (60 + 40 + 30) + vFrete = 155,00 by the layout; payments summed per code.
TEST_F(PedidoNFeTest, SeveralOrdersNoteIsBuiltWithNoWindow) {
  const auto a = Pedido(cliente_, "N", "R", {{caneta_, "2", "30", "60"}}, {{"01", "50"}, {"15", "20"}}, "10");
  const auto b = Pedido(cliente_, "N", "R", {{caderno_, "1", "40", "40"}, {caneta_, "1", "30", "30"}}, {{"01", "85"}},
                        "15");
  teste::JanelasNFeContadas janelas;
  ASSERT_TRUE(janelas.Registrada());
  qv::nfe::TNFeEmMontagem m;
  ASSERT_TRUE(MontaNFeVariosPedidos(qv::nfe::ListaDeCodigos({a, b}), base_ + 2, m)) << UltimaMensagem() << mensagens_;
  EXPECT_EQ(janelas.Criadas(), 0);
  EXPECT_EQ(janelas.Vivas(), 0);
  EXPECT_EQ(m.codigosOrigem, (std::vector<std::int64_t>{a, b}));
  const auto& d = m.cdsDados;
  EXPECT_EQ(d.FieldByName("NFEVIAPEDIDO").AsString(), "S");
  EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2), "130,00");
  EXPECT_EQ(d.FieldByName("TOTALFRETE").AsCurrency().Formata(2), "25,00");
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "155,00");
  std::string formas;
  for (m.cdsFormaPagamento.First(); !m.cdsFormaPagamento.Eof(); m.cdsFormaPagamento.Next())
    formas += m.cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").AsString() + "=" +
              m.cdsFormaPagamento.FieldByName("VALOR").AsCurrency().Formata(2) + " ";
  EXPECT_EQ(formas, "01=135,00 15=20,00 ");
  EXPECT_EQ(Ped(a), "0 0 0");
}

TEST_F(PedidoNFeTest, MarkingIsRefusedForAListThatCannotBeBilledTogether) {
  auto& j = AbreLista();
  const auto recebido = Pedido(cliente_, "N", "R", {{caneta_, "1", "10", "10"}}, {{"01", "10"}});
  struct Caso {
    std::function<void()> prepara;
  };
  const std::string refusal =
      "Opção válida somente para pedidos \"Normais(Não Cancelados)\", \"Faturados\" e \"Sem Vínculo\" com documento "
      "fiscal e de um único destinatário.\r\nRefaça a pesquisa para continuar!";
  const std::function<std::int64_t()> casos[] = {
      [&] { return Pedido(cliente_, "C", "R", {{caneta_, "1", "10", "10"}}, {}); },
      [&] { return Pedido(cliente_, "N", "N", {{caneta_, "1", "10", "10"}}, {}); },
      [&] {
        const auto p = Pedido(cliente_, "N", "R", {{caneta_, "1", "10", "10"}}, {});
        Owner("UPDATE pedido SET ped_cd_tipodocumento = 1 WHERE ped_cd_pedido = " + std::to_string(p));
        return p;
      },
      [&] { return Pedido(outro_, "N", "R", {{caneta_, "1", "10", "10"}}, {}); }};
  (void)recebido;
  for (const auto& caso : casos) {
    const auto p = caso();
    j.Pesquisar();
    EntraMarcacaoVariosPedidos(j);
    EXPECT_EQ(UltimaMensagem(), refusal);
    EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("bmVariosPedidosNFe"))->isVisibleTo(&j));
    Owner("DELETE FROM pedido_item WHERE pei_cd_pedido = " + std::to_string(p));
    Owner("DELETE FROM pedido WHERE ped_cd_pedido = " + std::to_string(p));
  }
  j.Pesquisar();
  EntraMarcacaoVariosPedidos(j);
  EXPECT_TRUE(j.findChild<QWidget*>(QStringLiteral("bmVariosPedidosNFe"))->isVisibleTo(&j));
  SelecionaMarcado(j);
  // A new search ends the marking mode: its bar and the mark column go, the other bars come back.
  j.Pesquisar();
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("bmVariosPedidosNFe"))->isVisibleTo(&j));
  auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(j.Grid()->model());
  ASSERT_NE(modelo, nullptr);
  EXPECT_TRUE(j.Grid()->isColumnHidden(modelo->ColunaDoCampo("MARCADO")));
  EXPECT_TRUE(j.Barra(3)->isVisibleTo(&j));
}

TEST_F(PedidoNFeTest, STItemsTakeTheDialogsCfopAndOtherStatesTheInterstateOne) {
  Owner("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (394, '6.102', "
        "'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS') ON CONFLICT DO NOTHING");
  const auto st = Produto("REFRIGERANTE", base_ + 6, 243);
  // Paid in full with the ST: X.401 preselected; the ST item takes the chosen 5.403 (302).
  const auto pedido = Pedido(cliente_, "N", "R", {{st, "3", "10", "33", "3"}, {caneta_, "1", "10", "10"}},
                             {{"01", "46"}}, "0", "3");
  Owner("UPDATE pedido SET ped_vl_valorliquido = 43 WHERE ped_cd_pedido = " + std::to_string(pedido));
  auto& j = AbreLista();
  Seleciona(j, pedido);
  RespondeCfop(3);
  GeraNFePedido(j);
  EXPECT_EQ(cfopPreselecionado_, 2);
  EXPECT_EQ(cfopTexto_, "Pedido possui produtos com Subst. Tributaria\r\nConfirme o Cfop para emissão da nfe.");
  auto* n = NFe();
  ASSERT_NE(n, nullptr) << UltimaMensagem();
  EXPECT_EQ(Itens(*n, {"CODCFOP", "CODCST", "CODCSOSN"}), "302 2 5 | 243 1 1 | ");
  ui_->answer(true);
  n->btnCancelarClick();
  n->Incluindo = n->Alterando = false;
  n->close();
  QApplication::processEvents();

  // Billed without the ST: X.102 preselected; a recipient in another state gets 6.102.
  Owner("UPDATE pessoa_endereco SET end_ds_uf = 'MG' WHERE end_cd_pessoa = " + cliente_);
  Owner("UPDATE pedido_pagamento SET ppa_vl_valor = 43 WHERE ppa_cd_pedido = " + std::to_string(pedido));
  auto& k = AbreLista();
  Seleciona(k, pedido);
  RespondeCfop(1);
  GeraNFePedido(k);
  EXPECT_EQ(cfopPreselecionado_, 1);
  n = NFe();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(Itens(*n, {"CODCFOP", "CODCST", "CODCSOSN"}), "394 2 2 | 394 1 1 | ");
}

// Another state without the "6." twin of the product's CFOP keeps the item's CFOP; a product sold
// by taxable units multiplies them by the quantity; each open title of the order (a paid one not)
// becomes a duplicate numbered "001", "002", ...
TEST_F(PedidoNFeTest, CfopWithoutItsInterstateTwinTaxableUnitsAndOpenTitlesAsDuplicates) {
  const auto lata = Produto("LATA", base_ + 7, 303);  // 5.405, with no 6.405 in the list
  Owner("UPDATE produto SET pro_cd_unidadetributada = 1, pro_vl_quantidadetributada = 12 WHERE pro_cd_produto = " +
        std::to_string(lata));
  Owner("UPDATE pessoa_endereco SET end_ds_uf = 'MG' WHERE end_cd_pessoa = " + cliente_);
  const auto pedido = Pedido(cliente_, "N", "R", {{lata, "2", "15", "30"}}, {{"15", "30"}});
  for (const auto& [vencimento, valor, status] : {std::tuple{"current_date + 30", "10", "A"},
                                                  std::tuple{"current_date + 60", "20", "A"},
                                                  std::tuple{"current_date + 90", "5", "B"}})
    Owner("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
          "tre_ds_numero_titulo, tre_fl_status, tre_cd_documentogerador, tre_fl_tipodocumento) VALUES (" + e_ + ", " +
          cliente_ + ", " + vencimento + ", " + valor + ", 'P" + valor + "', '" + status + "', " +
          std::to_string(pedido) + ", '3')");
  auto* n = NotaDoPedido(pedido);
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  EXPECT_EQ(Itens(*n, {"CODCFOP", "QUANTIDADE", "QUANTIDADEUNITTRIBUTADA", "QUANTIDADETRIBUTADA",
                       "CODUNIDADETRIBUTADA"}),
            "303 2,00 12 24,00 1 | ");
  std::string duplicatas;
  auto& d = n->cdsDuplicata;
  for (d.First(); !d.Eof(); d.Next())
    duplicatas += d.FieldByName("NUMERODUPLICATA").AsString() + "=" +
                  d.FieldByName("VALORDUPLICATA").AsCurrency().Formata(2) + " ";
  EXPECT_EQ(duplicatas, "001=10,00 002=20,00 ");
  n->btnCancelarClick();
}

TEST_F(PedidoNFeTest, ACashDeskOrderKeepsStockAndWithoutDiscountsTheUnitPriceTakesThem) {
  Owner("UPDATE empresa_configuracao SET emc_tx_pedido = '{\"utilizadescontogerarnfe\":\"N\"}' "
        "WHERE emc_cd_empresa = " + e_);
  const auto pedido = Pedido(cliente_, "N", "R", {{caneta_, "3", "10", "27", "3"}}, {{"01", "27"}}, "0", "0", 0,
                             990001);
  auto& j = AbreLista();
  Seleciona(j, pedido);
  GeraNFePedido(j);
  auto* n = NFe();
  ASSERT_NE(n, nullptr) << UltimaMensagem();
  EXPECT_EQ(Itens(*n, {"VALORUNITARIO", "VALORDESCONTO", "ALTERAESTOQUE"}), "8,00 0,00 N | ");
  EXPECT_EQ(n->cdsDados.FieldByName("ALTERAESTOQUE").AsString(), "N");
  EXPECT_FALSE(n->AlteraEstoqueNota()->isEnabled());
  EXPECT_FALSE(n->AlteraEstoqueNota()->isChecked());
}

// A loss's note goes through the same building protocol as an order's: the NF-e window opens filled
// (the company as recipient, CFOP and items of the loss) and its save marks the loss with the note.
TEST_F(PedidoNFeTest, ALossNoteIsBuiltOnTheNFeWindowAndItsSaveMarksTheLoss) {
  const std::string perda = PerdaDaEmpresa();
  const auto nfe = NotaDaPerda(perda);
  ASSERT_EQ(nfe.itens.size(), 1u);
  qv::estoque::AbridorNFeOrigem()(nfe);
  auto* n = NFe();
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  EXPECT_TRUE(n->Incluindo && n->IncluindoVia("NFEVIAPRODUTOPERDA"));
  auto& d = n->cdsDados;
  EXPECT_EQ(d.FieldByName("NFEVIAPRODUTOPERDA").AsString(), "S");
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "A PROPRIA EMPRESA");
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), 370);
  EXPECT_EQ(Itens(*n, {"CONTROLEITEM", "CODCFOP", "QUANTIDADE", "VALORUNITARIO", "VALORTOTAL"}),
            "1 370 4,00 4,00 16,00 | ")
      << "the loss's items at the product's cost";
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << UltimaMensagem() << mensagens_;
  const std::string nota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Valor("SELECT prp_fl_gerou_nfe || ' ' || prp_cd_nfe FROM produto_perda WHERE prp_cd_produto_perda = " +
                  perda),
            "S " + nota);
}

// A count's total exit on a screen: the window's answers tell the user to search for the recipient
// and open the person search of the network; the person picked there is the note's recipient, and a
// recipient of the company's own state keeps the product's exit CFOP 5.102 (CFOP table).
TEST_F(PedidoNFeTest, ACountsTotalExitOnTheScreenTakesThePersonPickedInTheSearch) {
  qv::estoque::InstalaNFeDeMovimento();
  // The company's state, as its record reads it (from its town): São Paulo.
  Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_cnpj, emp_cd_rede, emp_cd_municipio) VALUES (" +
        e_ + ", 'PAPELARIA', '11222333000181', " + std::to_string(sessao_->IDRede()) +
        ", 3550308) ON CONFLICT (emp_cd_empresa) DO UPDATE SET emp_cd_municipio = 3550308");
  qv::estoque::NFeOrigem nfe;
  nfe.tipo = qv::estoque::TipoNFeMovimento::ContagemTotal;
  nfe.origens = {1};
  qv::estoque::ItemNFeOrigem item;
  item.CONTROLEITEM = 1;
  item.CODPRODUTO = caneta_;
  item.CODIGOEXTERNOPRODUTO = base_ + 4;
  item.NOMEPRODUTO = "CANETA AZUL";
  item.CODCFOPSAIDA = 243;
  item.CFOPSAIDA = "5.102";
  item.CODCFOP = 243;
  item.codCfopEstoque = 243;
  item.CODUNIDADE = 1;
  item.QUANTIDADE = 2;
  item.VALORUNITARIO = item.VALORCUSTO = qv::data::Currency::FromInt(4);
  nfe.itens = {item};
  // The search opens after the wait screen has let the events run: picked once it is the modal one.
  bool aberta = false, escolhida = false;
  QTimer espera;
  espera.setInterval(5);
  QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
    auto* d = QApplication::activeModalWidget();
    if (!d || !d->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))) return;
    espera.stop();
    aberta = true;
    EscolheNaPesquisa(QStringLiteral("MERCADO BOA VISTA LTDA"), escolhida);
  });
  espera.start();
  qv::ui::guarded([&nfe] { qv::estoque::AbridorNFeOrigem()(nfe); });
  QApplication::processEvents();
  EXPECT_TRUE(aberta) << "the person search opened";
  EXPECT_NE(Caixas().find("Pesquise o Destinatário"), std::string::npos) << Caixas();
  auto* n = NFe();
  ASSERT_NE(n, nullptr) << Caixas() << mensagens_;
  EXPECT_TRUE(n->Incluindo && n->IncluindoVia("NFEVIACONTAGEMESTOQUE"));
  EXPECT_EQ(n->cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  EXPECT_EQ(n->cdsDados.FieldByName("CODCFOP").AsInteger(), 243);
  EXPECT_EQ(Itens(*n, {"CONTROLEITEM", "CODCFOP", "QUANTIDADE", "VALORUNITARIO"}), "1 243 2,00 4,00 | ");
  n->resize(1024, 640);
  QApplication::processEvents();
  ASSERT_TRUE(n->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_NFe-contagem-total-1024x640.png")));
}

// A note being typed in the open NF-e window is never emptied by a builder without asking: No keeps
// it exactly as it was and builds nothing; Yes lets it go, that window closes and a new one holds the
// built note. Two builders, the order's "Gerar NF-e" and the loss's note, each over the note the one
// before left.
TEST_F(PedidoNFeTest, ABuilderAsksBeforeEmptyingTheNoteBeingTyped) {
  const auto pedido = Pedido(cliente_, "N", "R", {{caneta_, "2", "30", "60"}}, {{"01", "60"}});
  const std::string perda = PerdaDaEmpresa();
  QWidget* w = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(w, "TForm_Cadastro_NFe"));
  auto* n = qobject_cast<TForm_Cadastro_NFe*>(w);
  ASSERT_NE(n, nullptr);
  n->BT_INSERIRClick();
  ASSERT_TRUE(n->Incluindo) << UltimaMensagem() << mensagens_;
  n->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").SetValue(Variant("NOTA DIGITADA À MÃO"));
  const QString pergunta =
      QStringLiteral("A NF-e em digitação ainda não foi gravada e será perdida.\rDeseja continuar?");
  struct Construtor {
    const char* nome;
    const char* quantidade;  // of the pen in the note built
    std::function<void()> constroi;
    std::function<bool()> construida;
  } construtores[] = {
      {"pedido", "2,00",
       [&] {
         auto& j = AbreLista();
         Seleciona(j, pedido);
         GeraNFePedido(j);
       },
       [&] { return n->IncluindoVia("NFEVIAPEDIDO") && n->origemInclusao.codigos == std::vector<std::int64_t>{pedido}; }},
      {"perda", "4,00", [&] { qv::estoque::AbridorNFeOrigem()(NotaDaPerda(perda)); },
       [&] { return n->IncluindoVia("NFEVIAPRODUTOPERDA"); }},
  };
  for (const auto& c : construtores) {
    SCOPED_TRACE(c.nome);
    const std::string digitado = n->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString();
    const std::string itens = Itens(*n, {"CODPRODUTO", "QUANTIDADE", "VALORTOTAL"});
    ui_->clear();
    ui_->answer(false);
    qv::ui::guarded(c.constroi);
    QApplication::processEvents();
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->boxes().front().text, pergunta);
    EXPECT_EQ(ui_->boxes().front().kind, qv::ui::MessageKind::Question);
    EXPECT_EQ(ui_->boxes().size(), 1u) << Caixas();
    EXPECT_EQ(NFe(), n);
    EXPECT_TRUE(n->Incluindo && n->Alterando);
    EXPECT_FALSE(c.construida());
    EXPECT_EQ(n->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(), digitado);
    EXPECT_EQ(Itens(*n, {"CODPRODUTO", "QUANTIDADE", "VALORTOTAL"}), itens);
    if (std::string_view(c.nome) == "pedido") FotoPergunta(*n, ui_->boxes().front(), "nfe-construtor-pergunta");

    ui_->clear();
    ui_->answer(true);
    const QPointer<TForm_Cadastro_NFe> antiga(n);
    qv::ui::guarded(c.constroi);
    QApplication::processEvents();
    EXPECT_EQ(ui_->boxes().empty() ? QString() : ui_->boxes().front().text, pergunta);
    EXPECT_EQ(ui_->boxes().size(), 1u) << "the window let go asks no more: " << Caixas();
    n = NFe();
    ASSERT_NE(n, nullptr) << Caixas() << mensagens_;
    EXPECT_NE(n, antiga.data());
    EXPECT_TRUE(antiga.isNull() || !antiga->isVisible());
    EXPECT_TRUE(c.construida()) << Caixas() << mensagens_;
    EXPECT_NE(n->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(), "NOTA DIGITADA À MÃO");
    EXPECT_EQ(Itens(*n, {"CODPRODUTO", "QUANTIDADE"}), std::to_string(caneta_) + " " + c.quantidade + " | ");
  }
  EXPECT_EQ(Notas(), "0") << "nothing is written before a save";
}

// A built note handed over while a note is typed in the open NF-e window (typed once the build was
// done): that window's own close asks; No keeps it and its note and opens nothing, the built note
// dropped; Yes closes it and a new window holds the very object the builder filled. Given up there it
// leaves no row; built again and saved, it is stored once, its items and payment as built.
TEST_F(PedidoNFeTest, ABuiltNoteTakesTheOpenWindowsPlaceOnlyThroughItsClose) {
  const auto pedido = Pedido(cliente_, "N", "R", {{caneta_, "2", "30", "60"}, {caderno_, "1", "40", "40"}},
                             {{"01", "100"}});
  teste::JanelasNFeContadas janelas;
  auto monta = [&] {
    auto m = std::make_unique<qv::nfe::TNFeEmMontagem>();
    EXPECT_TRUE(MontaNFePedido(pedido, base_ + 2, *m)) << UltimaMensagem() << mensagens_;
    return m;
  };
  auto recusada = monta();
  auto aceita = monta();
  const auto* construida = aceita.get();
  QWidget* w = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(w, "TForm_Cadastro_NFe"));
  const QPointer<TForm_Cadastro_NFe> digitada(qobject_cast<TForm_Cadastro_NFe*>(w));
  ASSERT_FALSE(digitada.isNull());
  digitada->BT_INSERIRClick();
  ASSERT_TRUE(digitada->Incluindo) << UltimaMensagem() << mensagens_;
  digitada->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").SetValue(Variant("NOTA DIGITADA À MÃO"));
  const int criadas = janelas.Criadas();

  ui_->clear();
  ui_->answer(false);
  EXPECT_EQ(qv::nfe::AbreNaJanelaNFe(std::move(recusada)), nullptr);
  QApplication::processEvents();
  ASSERT_EQ(ui_->boxes().size(), 1u) << Caixas();
  EXPECT_EQ(ui_->boxes().front().text, QStringLiteral("Deseja cancelar a operação?"));
  EXPECT_EQ(janelas.Criadas(), criadas) << "no new window";
  ASSERT_EQ(NFe(), digitada.data());
  EXPECT_TRUE(digitada->Incluindo && digitada->Alterando);
  EXPECT_EQ(digitada->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(), "NOTA DIGITADA À MÃO");
  FotoPergunta(*digitada, ui_->boxes().front(), "nfe-entregue-pergunta");

  ui_->clear();
  ui_->answer(true);
  auto* n = qv::nfe::AbreNaJanelaNFe(std::move(aceita));
  QApplication::processEvents();
  ASSERT_NE(n, nullptr) << Caixas() << mensagens_;
  EXPECT_TRUE(digitada.isNull() || !digitada->isVisible());
  EXPECT_EQ(janelas.Criadas(), criadas + 1);
  EXPECT_EQ(&n->Nota(), construida) << "the window's model is the object the builder filled";
  EXPECT_EQ(Itens(*n, {"CONTROLEITEM", "VALORTOTAL"}), "1 60,00 | 2 40,00 | ");
  EXPECT_TRUE(n->Incluindo && n->IncluindoVia("NFEVIAPEDIDO"));
  n->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(n->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/nfe-entregue-janela-nova-1024x640.png")));

  ui_->clear();
  ui_->answer(true);
  n->btnCancelarClick();
  EXPECT_FALSE(n->Alterando);
  EXPECT_EQ(Notas(), "0") << "a built note given up leaves no row";
  EXPECT_EQ(Ped(pedido), "0 0 0");

  // Built again over the window on its list: it goes with no question and brings back no order window
  // (its own closing would), and the save stores the note once.
  ui_->clear();
  ASSERT_EQ(Aberta<TForm_Cadastro_Pedido>(), nullptr);
  auto denovo = monta();
  const auto* segunda = denovo.get();
  n = qv::nfe::AbreNaJanelaNFe(std::move(denovo));
  QApplication::processEvents();
  ASSERT_NE(n, nullptr) << Caixas() << mensagens_;
  EXPECT_TRUE(ui_->boxes().empty()) << Caixas();
  EXPECT_EQ(Aberta<TForm_Cadastro_Pedido>(), nullptr);
  EXPECT_EQ(&n->Nota(), segunda);
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << Caixas() << mensagens_;
  EXPECT_EQ(Notas(), "1");
  const std::string nota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Valor("SELECT string_agg(nit_cd_controleitem || ' ' || nit_cd_produto || '=' || "
                  "to_char(nit_vl_total, 'FM990.00'), ' ' ORDER BY nit_cd_controleitem) FROM nfe_item "
                  "WHERE nit_cd_nfe = " + nota),
            "1 " + std::to_string(caneta_) + "=60.00 2 " + std::to_string(caderno_) + "=40.00");
  EXPECT_EQ(Valor("SELECT string_agg(nfp_ds_tipopagamento || '=' || to_char(nfp_vl_valor, 'FM990.00'), ' ') "
                  "FROM nfe_forma_pagamento WHERE nfp_cd_nfe = " + nota),
            "01=100.00");
  EXPECT_EQ(Ped(pedido), "1 5 " + nota);
}

// The same order window and NF-e window with a company that can send: the local state authority,
// the certificate, the configuration and cloud storage; the stock and receivable effects of the
// note registered as the program registers them.
class PedidoNFeAutorizadaTest : public PedidoNFeTest {
 protected:
  void SetUp() override {
    PedidoNFeTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    emissor_.Prepara(con_->root, *dao_, empresa_, {{"CODIGOEXTERNO", "1"}, {"REMOVEICMSBCPISCOFINS", "N"}});
    qv::estoque::RegistraEfeitosEstoqueNFe();
    qv::finance::RegistraEfeitosReceberNFe();
  }
  void TearDown() override {
    qv::nfe::RemoveEfeitosNFe("estoque");
    qv::nfe::RemoveEfeitosNFe("receber");
    qv::nfe::TNFeUtils::SetEscolhePasta({});
    emissor_.Desfaz();
    PedidoNFeTest::TearDown();
  }
  // An order of one item to a registered recipient (CNPJ, registration, full address), billed on a bank slip
  // whose title is still open; its product gets the NCM and 10 in stock.
  std::int64_t PedidoFaturado(const ItemPedido& item) {
    Owner("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_razaosocial) "
          "VALUES (" + cliente_ + ", '11.444.777/0001-61', '110042490114', 'MERCADO BOA VISTA LTDA')");
    Owner("UPDATE pessoa_endereco SET end_ds_descricao = 'PRINCIPAL', end_ds_cep = '01001-000', "
          "end_cd_municipio = 3550308 WHERE end_cd_pessoa = " + cliente_);
    Owner("UPDATE produto SET pro_cd_ncm = " + std::to_string(qvenviotest::NcmDosTestes(*dao_)) +
          " WHERE pro_cd_produto = " + std::to_string(item.produto));
    Lancamento(item.produto, 10, qv::data::Date::Hoje());
    const auto pedido = Pedido(cliente_, "N", "R", {item}, {{"15", item.liquido}});
    Owner("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
          "tre_ds_numero_titulo, tre_fl_status, tre_cd_documentogerador, tre_fl_tipodocumento) VALUES (" + e_ + ", " +
          cliente_ + ", current_date + 30, " + item.liquido + ", 'PED" + std::to_string(numero_) + "', 'A', " +
          std::to_string(pedido) + ", '3')");
    return pedido;
  }

  // The note of `codigo` found in the NF-e window's list; false when the list does not hold it.
  bool NaLista(TForm_Cadastro_NFe& n, const std::string& codigo) {
    return n.Pesquisar() && n.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))});
  }
  // The listed note of `codigo` sent with "Envio Simplificado" (its question answered Yes), and read back
  // into `nota` as the authority's answer left it.
  bool EnviaDaLista(TForm_Cadastro_NFe& n, const std::string& codigo, qv::nfe::TNFe& nota) {
    if (!NaLista(n, codigo)) return false;
    ui_->clear();
    ui_->answer(true);  // "Deseja realmente executar a operação?"
    n.EnvioSimplificado();
    return nota.Read(codigo);
  }

  // The note built from an order of two pens at 30,00 to `destinatario`, paid in cash; the pen has the
  // NCM of the tests and 10 in stock.
  TForm_Cadastro_NFe* NotaDeDuasCanetas(const std::string& destinatario) {
    Owner("UPDATE produto SET pro_cd_ncm = " + std::to_string(qvenviotest::NcmDosTestes(*dao_)) +
          " WHERE pro_cd_produto = " + std::to_string(caneta_));
    Lancamento(caneta_, 10, qv::data::Date::Hoje());
    return NotaDoPedido(Pedido(destinatario, "N", "R", {{caneta_, "2", "30", "60"}}, {{"01", "60"}}));
  }
  // The authorised note's XML as the cloud storage keeps it, once xmllint has read it against the
  // official schema (a failure is reported); empty when the storage has no file of its key.
  std::string XmlAceitoPeloEsquema(qv::nfe::TNFe& nota) {
    const std::string chave = nota.GetCampo("CHAVEACESSO").AsString();
    std::filesystem::path arquivo;
    for (const auto& f : std::filesystem::recursive_directory_iterator(con_->root / "s3"))
      if (f.path().filename().string().ends_with(chave + ".XML")) arquivo = f.path();
    if (arquivo.empty()) return {};
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                                              QStringLiteral(QV_NFE_SCHEMAS "/procNFe_v4.00.xsd"),
                                              QString::fromStdString(arquivo.string())});
    EXPECT_TRUE(xmllint.waitForFinished(-1));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    return qv::text::LeArquivo(arquivo).value_or("");
  }

  qvenviotest::EmissorNFe emissor_;
};

// The whole way from a billed order to an authorised note and its DANFE, as a user goes: the note
// built from the order, saved (the order marked in the same batch), sent from the NF-e window's list,
// its stock moved, the order's receivable as the sale's only title, and the DANFE saved as PDF read
// back with its key in the bar code.
TEST_F(PedidoNFeAutorizadaTest, ABilledOrderBecomesAnAuthorisedNoteWithItsStockTitleAndDanfe) {
  // A registered recipient (CNPJ, registration, full address), a product with its NCM and 10 in
  // stock, and an order billed on a bank slip whose title is still open.
  const auto pedido = PedidoFaturado({caneta_, "2", "30", "60"});

  // Built through the protocol and saved: the order is marked in the note's batch.
  auto* n = NotaDoPedido(pedido);
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  ASSERT_EQ(n->cdsDuplicata.RecordCount(), 1) << "the order's open title as the note's duplicate";
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << Caixas() << mensagens_;
  const std::string codigo = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Ped(pedido), "1 5 " + codigo);

  // "Envio Simplificado" from the list.
  qv::nfe::TNFe nota;
  ASSERT_TRUE(EnviaDaLista(*n, codigo, nota)) << Caixas();
  ASSERT_EQ(nota.GetCampo("STATUS").AsString(), "A") << Caixas() << mensagens_;
  EXPECT_EQ(n->cdsPesquisa.FieldByName("STATUS").AsString(), "A");
  EXPECT_EQ(Fiscal(caneta_), 8);
  EXPECT_EQ(Ped(pedido), "1 5 " + codigo) << "the authorised note keeps its order";
  // A note issued from an order makes no titles of its own: the order's stays the sale's only one.
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " + e_), "1");
  EXPECT_EQ(Valor("SELECT tre_fl_status || ' ' || trim_scale(tre_vl_titulo_receber) FROM titulo_receber WHERE "
                  "tre_cd_documentogerador = " + std::to_string(pedido) + " AND tre_fl_tipodocumento = '3'"),
            "A 60");
  EXPECT_EQ(Caixas().find("Deseja gerar o titulo a receber"), std::string::npos) << Caixas();
  // The authorised XML copied to cloud storage (the fake keeps each key encoded whole as a file name).
  const std::string chave = nota.GetCampo("CHAVEACESSO").AsString();
  EXPECT_NE(nota.GetCampo("CAMINHOXMLS3").AsString().find(chave + ".XML"), std::string::npos);
  std::string copia;
  for (const auto& f : std::filesystem::recursive_directory_iterator(con_->root / "s3"))
    if (f.path().filename().string().ends_with(chave + ".XML")) copia = qv::text::LeArquivo(f.path()).value_or("");
  EXPECT_NE(copia.find("<chNFe>" + chave + "</chNFe>"), std::string::npos) << copia;

  // The DANFE saved as PDF from the list: number, series, recipient (its name is the homologation
  // notice, so its CNPJ and address), totals and protocol in its text, the access key in its Code 128.
  const std::string numero = nota.GetCampo("NUMERONFE").AsString();
  const auto pasta = con_->root / "danfe";
  std::filesystem::create_directories(pasta);
  qv::nfe::TNFeUtils::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });
  ui_->answer(false);  // do not open the folder
  n->SalvarPDF();
  const auto pdf = pasta / (chave + "-NFE" + numero + "-1.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << Caixas();
  const auto danfe = qvenviotest::LeDanfe(pdf);
  for (const std::string& parte : {qvenviotest::NumeroNoDanfe(numero), std::string("SÉRIE"),
                                   std::string("11.444.777/0001-61"), std::string("RUA DAS FLORES, 100"),
                                   std::string("60,00"), nota.GetCampo("PROTOCOLO").AsString()})
    EXPECT_NE(danfe.texto.find(parte), std::string::npos) << parte << "\n" << danfe.texto;
  EXPECT_NE(danfe.barras.find(chave), std::string::npos) << danfe.barras;
  EXPECT_EQ(chave.size(), 44u);
  std::filesystem::copy_file(danfe.pagina, QV_SALES_ARTEFACTS "/nfe-pedido-danfe.png",
                             std::filesystem::copy_options::overwrite_existing);
}

// The same way with the C library's numbers in the pt-BR form ("1,5"), as a conversion that slipped past the
// locale-free helpers would read and write them: a fractional quantity and a price in the thousands reach the
// database, the note and the authority with their point.
TEST_F(PedidoNFeAutorizadaTest, AFractionalOrderIsAuthorisedWhateverTheCLibrarysNumbers) {
  const qvtest::LocaleBrasil brasil(LC_NUMERIC);
  ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
  const auto pedido = PedidoFaturado({caneta_, "1.5", "1234.56", "1851.84"});

  auto* n = NotaDoPedido(pedido);
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << Caixas() << mensagens_;
  const std::string codigo = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Valor("SELECT trim_scale(nit_qt_quantidade) || ' ' || trim_scale(nit_vl_unitario) FROM nfe_item "
                  "WHERE nit_cd_nfe = " + codigo),
            "1.5 1234.56");
  qv::nfe::TNFe nota;
  ASSERT_TRUE(EnviaDaLista(*n, codigo, nota)) << Caixas();
  ASSERT_EQ(nota.GetCampo("STATUS").AsString(), "A") << "the authority checks the schema: " << Caixas() << mensagens_;
  EXPECT_EQ(Fiscal(caneta_), 8.5);
  const std::string chave = nota.GetCampo("CHAVEACESSO").AsString();
  std::string xml;
  for (const auto& f : std::filesystem::recursive_directory_iterator(con_->root / "s3"))
    if (f.path().filename().string().ends_with(chave + ".XML")) xml = qv::text::LeArquivo(f.path()).value_or("");
  for (const std::string& parte : {std::string("<qCom>1.5000</qCom>"), std::string("<vUnCom>1234.56"),
                                   std::string("<vProd>1851.84</vProd>"), std::string("<vNF>1851.84</vNF>")})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
}

// An order to a consumer of another state: a person of Rio de Janeiro with a CPF and no registration,
// registered as a non-taxpayer. On the NF-e the order builds, the consumer box set to "Consumidor
// Final" makes INDFINAL 1, and each item carries the destination's share of the interstate ICMS. The
// figures by the rule of EC 87/2015 (art. 155, § 2º, VII and VIII of the Constitution, the share wholly
// the destination's from 2019, ADCT art. 99) on the operation's value: 60,00 × (20 % internal rate of RJ
// − 12 % from SP to RJ, Senate Resolution 22/1989) = 4,80 to RJ, nothing to SP, and the destination's
// poverty fund at its 2 % (Convênio ICMS 236/2021): 1,20. Sent to an authority that checks the schema
// and authorised; the stored XML is read back by xmllint against the official schema.
TEST_F(PedidoNFeAutorizadaTest, AConsumerOfAnotherStateGetsIndFinalOneAndTheDestinationsShare) {
  Owner("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (394, '6.102', "
        "'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS') ON CONFLICT DO NOTHING");
  const std::string consumidor = Pessoa("JOANA CARIOCA", base_ + 9, "pes_fl_cliente");
  Owner("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf, pfi_fl_tipocontribuinte) VALUES (" + consumidor +
        ", '529.982.247-25', 'N')");
  Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_descricao, end_ds_logradouro, end_cd_numero, "
        "end_ds_bairro, end_ds_uf, end_ds_cep, end_cd_municipio, end_fl_endereco_principal) VALUES (" + consumidor +
        ", 'PRINCIPAL', 'RUA DO OUVIDOR', 50, 'CENTRO', 'RJ', '20040-030', 3304557, true)");
  auto* n = NotaDeDuasCanetas(consumidor);
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  auto* consumo = n->findChild<QComboBox*>(QStringLiteral("comboIndFinal"));
  ASSERT_NE(consumo, nullptr);
  ASSERT_EQ(consumo->count(), 3);
  EXPECT_EQ(consumo->itemText(0).toStdString() + "|" + consumo->itemText(1).toStdString() + "|" +
                consumo->itemText(2).toStdString(),
            "Não Informado|Consumidor Normal|Consumidor Final");
  EXPECT_EQ(consumo->currentIndex(), 0) << "a new note leaves the choice to the user";
  EXPECT_EQ(Itens(*n, {"CODCFOP", "VALORICMSUFDEST"}), "394 0,00 | ") << "not yet a final consumer";
  consumo->setCurrentIndex(2);
  emit consumo->activated(2);
  EXPECT_EQ(n->cdsDados.FieldByName("INDFINAL").AsInteger(), 1);
  EXPECT_EQ(Itens(*n, {"VALORBCUFDESTINO", "PERCENTICMSUFDESTINO", "PERCENTICMSINTER", "PERCENTICMSINTERPART",
                       "VALORICMSUFDEST", "VALORICMSUFREMET", "PERCENTFCPUFDESTINO", "VALORFCPUFDESTINO"}),
            "60,00 20,00 12,00 100,00 4,80 0,00 2,00 1,20 | ");
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << Caixas() << mensagens_;
  const std::string codigo = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Valor("SELECT nfe_cd_indfinal || ' ' || trim_scale(nfe_vl_totalicmsufdest) || ' ' || "
                  "trim_scale(nfe_vl_totalfcpufdest) FROM nfe WHERE nfe_cd_nfe = " + codigo),
            "1 4.8 1.2");

  // Opened again, the box shows what was saved.
  ASSERT_TRUE(NaLista(*n, codigo)) << Caixas();
  n->BT_EDITARClick();
  EXPECT_EQ(consumo->currentIndex(), 2);
  n->btnCancelarClick();
  n->Incluindo = n->Alterando = false;

  qv::nfe::TNFe nota;
  ASSERT_TRUE(EnviaDaLista(*n, codigo, nota)) << Caixas();
  ASSERT_EQ(nota.GetCampo("STATUS").AsString(), "A") << "the authority checks the schema: " << Caixas() << mensagens_;
  const std::string xml = XmlAceitoPeloEsquema(nota);
  ASSERT_FALSE(xml.empty());
  for (const std::string& parte :
       {std::string("<indFinal>1</indFinal>"), std::string("<indIEDest>9</indIEDest>"),
        std::string("<ICMSUFDest><vBCUFDest>60.00</vBCUFDest><vBCFCPUFDest>60.00</vBCFCPUFDest>"
                    "<pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>20.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter>"
                    "<pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>1.20</vFCPUFDest>"
                    "<vICMSUFDest>4.80</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>"),
        std::string("<vFCPUFDest>1.20</vFCPUFDest><vICMSUFDest>4.80</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>")})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
}

// An export to an importer of the United States: its address abroad has no Brazilian municipality,
// only its country, the Central Bank's 2496. On the NF-e the order builds, the item takes CFOP 7.102
// (Convênio s/nº de 1970, "venda de mercadoria adquirida ou recebida de terceiros" to abroad), and the
// XML, by the NF-e layout 4.00, writes idDest 3 (operação com exterior), the buyer's idEstrangeiro in
// place of a CNPJ, and its address with cMun 9999999, xMun EXTERIOR, UF EX (the layout's rule for a
// foreign address), cPais 2496 and xPais. Sent to an authority that checks the schema and authorised;
// the stored XML is read back by xmllint against the official schema.
TEST_F(PedidoNFeAutorizadaTest, AnExportToTheUnitedStatesIsAuthorisedWithItsCountryAndCfop7102) {
  const std::string importador = Pessoa("ACME IMPORTS INC", base_ + 11, "pes_fl_cliente");
  Owner("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_razaosocial, pju_fl_tipocontribuinte) VALUES (" +
        importador + ", 'ACME IMPORTS INC', 'N')");
  Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_descricao, end_ds_logradouro, end_cd_numero, "
        "end_ds_bairro, end_ds_uf, end_ds_cep, end_cd_pais, end_fl_endereco_principal) VALUES (" + importador +
        ", 'PRINCIPAL', 'FIFTH AVENUE', 350, 'MANHATTAN', 'EX', '10118', 2496, true)");
  auto* n = NotaDeDuasCanetas(importador);
  ASSERT_NE(n, nullptr) << UltimaMensagem() << mensagens_;
  const std::string cfop = Valor("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '7.102'");
  ASSERT_NE(cfop, "") << "the shipped table holds 7.102";
  // An export is not taxed by the ICMS (Constitution, art. 155, § 2º, X, a): the item's CST 41.
  const std::string naoTributada = Valor("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '41'");
  // The note the order builds proposes what the rules allow for a buyer abroad: the export CFOP, on the
  // note and its item, and so idDest 3.
  EXPECT_EQ(n->cdsDados.FieldByName("CODCFOP").AsString(), cfop) << "proposed for a buyer abroad";
  EXPECT_EQ(n->cdsDados.FieldByName("INDICACAODESTINO").AsInteger(), 3);
  EXPECT_EQ(Itens(*n, {"CODCFOP"}), cfop + " | ");
  // The user may pick it again in the note's CFOP list and apply it to the items; the export's tab opens.
  auto* combo = n->findChild<QComboBox*>(QStringLiteral("lcbCFOPNF"));
  ASSERT_NE(combo, nullptr);
  const int linha = combo->findText(QStringLiteral("7.102"), Qt::MatchStartsWith);
  ASSERT_GE(linha, 0) << "the note's list for a buyer abroad offers 7.102";
  combo->setCurrentIndex(linha);
  emit combo->activated(linha);
  EXPECT_EQ(n->cdsDados.FieldByName("CODCFOP").AsString(), cfop);
  EXPECT_EQ(n->cdsDados.FieldByName("INDICACAODESTINO").AsInteger(), 3) << "the CFOP's destination: abroad";
  n->findChild<QPushButton*>(QStringLiteral("btnAplicaCfopNotaItens"))->click();
  EXPECT_EQ(Itens(*n, {"CODCFOP"}), cfop + " | ") << Caixas();
  bool exportacao = false;
  for (auto* t : n->findChildren<QTabWidget*>())
    for (int p = 0; p < t->count(); ++p)
      if (t->tabText(p) == QStringLiteral("Inf. Comércio Exterior")) exportacao = t->isTabVisible(p);
  EXPECT_TRUE(exportacao) << "an exit on an export CFOP shows the foreign trade tab";
  for (n->cdsItens.First(); !n->cdsItens.Eof(); n->cdsItens.Next()) {
    n->cdsItens.Edit();
    n->cdsItens.FieldByName("CODCST").SetValue(Variant(std::stoll(naoTributada)));
    n->cdsItens.Post();
  }
  n->resize(1024, 640);
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(QV_SALES_ARTEFACTS));
  n->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/nfe-exportacao-7102.png"));
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando || n->Incluindo) << Caixas() << mensagens_;
  const std::string codigo = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);

  qv::nfe::TNFe nota;
  ASSERT_TRUE(EnviaDaLista(*n, codigo, nota)) << Caixas();
  ASSERT_EQ(nota.GetCampo("STATUS").AsString(), "A") << "the authority checks the schema: " << Caixas() << mensagens_;
  const std::string xml = XmlAceitoPeloEsquema(nota);
  ASSERT_FALSE(xml.empty());
  for (const std::string& parte :
       {std::string("<idDest>3</idDest>"), std::string("<idEstrangeiro"), std::string("<CFOP>7102</CFOP>"),
        std::string("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"), std::string("<cPais>2496</cPais><xPais>")})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
}

}  // namespace
}  // namespace qv::vendas
