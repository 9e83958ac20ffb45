/*
 * Gives the inbound invoice tests a seeded database and an in-memory copy of the window's data.
 * SetUp creates the supplier and products and gives the datasets their fields; a test then adds
 * rows with Item, Titulo or Linha and calls Insere, which turns the datasets into one saved
 * TNotaEntrada and returns its key. With that key the test reads the stored rows back through
 * Contagem or Valor. The datasets, the ids and the confirmation answer are members shared by these
 * helpers, so rows stay in place for a second Insere unless the test empties them.
 */
#pragma once
// The set-up of the inbound invoice tests on the "db" fixture: a supplier and two products, the
// window's datasets of items, lots, titles, references and payment forms, and the save the window
// makes (the key first, then the four fills in order, in one batch).
#include "purchases/NotaEntrada.h"

#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "stock/tests/EstoqueTeste.h"
#include "platform/text/Numero.h"

namespace qv::compras::teste {

using qv::core::GatewaySQL;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;

class NotaEntradaDbTest : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    // A fatal failure or skip in the base SetUp returns from that function alone, so it is asked
    // again here before any SQL uses empresa_ or sessao_.
    if (HasFatalFailure() || IsSkipped()) return;
    // Comes before the Campos calls below, which build TClasseBase objects from class names.
    RegistraClassesCompras();
    // Active, as the register writes its people: the person class of the registers looks up active ones only.
    fornecedor_ = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_ativo, pes_cd_rede) VALUES "
                                   "('FORNECEDOR NE', " + std::to_string(empresa_ % 100000) + ", 'S', " + std::to_string(sessao_->IDRede()) + ") "
                                   "RETURNING pes_cd_pessoa"));
    a_ = NovoProduto("ARROZ");
    b_ = NovoProduto("FEIJAO");
    // Product a_ gets a known cost and price; b_ gets just the factor, so its cost and price stay
    // as NovoProduto left them.
    Owner("UPDATE produto SET pro_vl_custo = 5, pro_vl_preco = 7.5, pro_vl_fator = 1 WHERE pro_cd_produto = " +
          std::to_string(a_));
    Owner("UPDATE produto SET pro_vl_fator = 1 WHERE pro_cd_produto = " + std::to_string(b_));
    for (auto* c : {&itens_, &titulos_, &refs_, &formas_, &lotes_}) c->Close();
    Campos(itens_, "TNotaEntradaItem");
    Campos(titulos_, "TTituloPagar");
    Campos(refs_, "TNotaEntradaReferenciaNFe");
    Campos(formas_, "TNotaEntradaFormaPagamento");
    Campos(lotes_, "TNotaEntradaItemRastreabilidade");
    // Replaces the user's yes or no: the question is recorded in perguntas_ and resposta_ is the
    // answer. The lambda reads resposta_ when it is called, so a test may change it between saves.
    TNotaEntrada::SetConfirmacao([this](const std::string& p) {
      perguntas_.push_back(p);
      return resposta_;
    });
  }
  void TearDown() override {
    // The handler is static and holds this fixture's pointer, so it must be cleared before the
    // fixture is destroyed.
    TNotaEntrada::SetConfirmacao({});
    EstoqueDbTest::TearDown();
  }

  // Takes the columns from the class's own field definitions, so the dataset has the field names
  // that the fills and ClientDatasetToObjeto work with.
  static void Campos(DataSet& cds, const char* classe) {
    qv::core::TClasseBase(classe).CriaCamposCDS(cds, true);
    cds.CreateDataSet();
  }
  static void Linha(DataSet& cds, std::initializer_list<std::pair<const char*, Variant>> valores) {
    cds.Append();
    for (const auto& [campo, v] : valores) cds.FieldByName(campo).SetValue(v);
    cds.Post();
  }
  // The line total follows the quantity at a fixed price of 2.0: q = 3 gives 6.0. With FATOR 1 the
  // entered quantity equals the invoiced one.
  void Item(int controle, std::int64_t produto, double q) {
    Linha(itens_, {{"CODIGO", Variant(0)}, {"CONTROLEITEM", controle}, {"CODPRODUTO", produto}, {"CODCFOP", 1},
                   {"CODUNIDADE", 1}, {"QUANTIDADE", q}, {"QUANTIDADEENTRADA", q}, {"VALORUNITARIO", 2.0},
                   {"VALORTOTALLIQUIDO", 2.0 * q}, {"CODCSTORIGEM", 1}, {"ALIQUOTAICMS", 0.0},
                   {"ALTERAESTOQUE", "S"}, {"LOCALESTOQUE", 0}, {"FATOR", 1.0}});
  }
  void Titulo(const char* numero, double valor) {
    Linha(titulos_, {{"CODIGO", Variant(0)}, {"CODEMPRESA", empresa_}, {"CODFORNECEDOR", fornecedor_},
                     {"NUMEROTITULO", numero}, {"DESCRICAO", "NOTA 4321"}, {"PAGO", "N"}, {"STATUS", "A"},
                     {"VENCIMENTO", Date(2027, 1, 18)}, {"DATATITULO", Date(2026, 12, 18)},
                     {"VALOR", qv::data::Currency::FromDouble(valor)}});
  }
  // Sets no CODIGO, which Insere adds. TOTALNOTA is a constant 26.0 and doesn't follow the rows of
  // itens_. The access key repeats model 55, series 1 and number 4321, so change them together.
  void Cabecalho(TNotaEntrada& n) {
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERONF", 4321}, {"MODELONOTA", 55}, {"SERIENOTA", 1}, {"SUBSERIENOTA", 0},
             {"DATAEMISSAO", Date(2026, 12, 17)}, {"DATAENTRADA", Date(2026, 12, 18)}, {"CODCFOP", 1},
             {"SITUACAOFRETE", 0}, {"ALTERAESTOQUE", "S"}, {"LOCALESTOQUE", principal_}, {"AVULSA", "N"},
             {"VIAXML", "N"}, {"CODFORNECEDOR", fornecedor_},
             {"CHAVEACESSO", "35261212345678000190550010000043211000043210"}, {"TOTALFCPSTRET", 0.0}, {"TOTALNOTA", 26.0}})
      n.SetCampo(campo, v);
  }
  // The window's order: items, titles, references, payment forms, inside one batch.
  void Preenche(TNotaEntrada& n) {
    n.preencheItensItens("TNotaEntradaItem", itens_, {LotesDoDataset()});
    n.preencheContasPagar("TTituloPagar", titulos_);
    n.preencheItens("TNotaEntradaReferenciaNFe", refs_);
    n.preencheItens("TNotaEntradaFormaPagamento", formas_);
  }
  // Makes a new object per row, because the list holds shared pointers and one reused object would
  // show the last lot everywhere. No rows give an empty list, and the cursor is left at the end.
  qv::core::TListaObjetos LotesDoDataset() {
    qv::core::TListaObjetos l;
    for (lotes_.First(); !lotes_.Eof(); lotes_.Next()) {
      auto o = std::make_shared<qv::core::TClasseBase>("TNotaEntradaItemRastreabilidade");
      o->ClientDatasetToObjeto(lotes_);
      l.push_back(o);
    }
    return l;
  }
  std::int64_t Insere() {
    TNotaEntrada n;
    Cabecalho(n);
    // The batch outlasts this temporary GatewaySQL: another temporary commits it below.
    GatewaySQL().AbreTransacaoWeb();
    n.SetCampo("CODIGO", n.PegaFaixaGenerator(1).front());
    Preenche(n);
    n.Insere();
    // Nothing reaches the server before the window commits the batch.
    EXPECT_EQ(Valor("SELECT count(*) FROM nota_entrada WHERE nen_cd_nota_entrada = " + n.GetCampo("CODIGO").AsString()),
              "0");
    GatewaySQL().ComiteWeb("TNotaEntrada");
    return n.GetCampo("CODIGO").AsInt64();
  }
  // The lot ledger's balance of a product in any place.
  double Lote(std::int64_t produto) {
    // The sum over no rows is null in SQL, so coalesce makes a product without lots read as 0.
    return qv::text::LeNumero(Valor("SELECT coalesce(sum(esl_vl_quantidade), 0) FROM estoque_lote WHERE esl_cd_produto = " +
                           std::to_string(produto)))
        .value_or(0);
  }
  // Returns the count as text, to be compared with "1" and not 1. The table and column names go
  // into the SQL as given.
  std::string Contagem(const char* tabela, const char* coluna, std::int64_t codigo) {
    return Valor(std::string("SELECT count(*) FROM ") + tabela + " WHERE " + coluna + " = " + std::to_string(codigo));
  }

  std::int64_t fornecedor_ = 0, a_ = 0, b_ = 0;
  DataSet itens_, titulos_, refs_, formas_, lotes_;
  std::vector<std::string> perguntas_;
  // Confirmations are refused unless a test sets this to true.
  bool resposta_ = false;
};

}  // namespace qv::compras::teste
