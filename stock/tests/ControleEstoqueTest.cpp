// The stock-movement rules against the local application server and PostgreSQL, with fake
// documents: each case checks the ledger lines it writes, the balances the server keeps from them
// and that no balance differs from its ledger afterwards.
#include "stock/ControleEstoque.h"

#include <tuple>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/tests/GatewayGravador.h"
#include "platform/data/DateTime.h"
#include "fiscal/nfe/registro/NFe.h"
#include "stock/ContagemEstoque.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "stock/ControleEstoqueLote.h"
#include "stock/ControleEstoqueRemessa.h"
#include "stock/ControleEstoqueReserva.h"
#include "stock/ControleEstoqueUsoConsumo.h"
#include "stock/FechamentoEstoque.h"
#include "stock/FechamentoInventario.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

using qv::core::AppError;
using qv::data::Date;

// Builds the in-memory documents that the cases hand to the posting classes, and closes each case
// with a comparison of balances and ledgers. A case creates products and locations in the
// database, wraps a built document in the type its posting class takes (Pedido, NFe, NotaEntrada
// and so on), posts it, then reads back ledger lines and balances as text or numbers. The builders
// set the quantity, flag, status and location fields on which the posting rules turn, so a case
// differs from another mostly by what it passes here.
class ControleEstoqueTest : public EstoqueDbTest {
 protected:
  void TearDown() override {
    // Without dao_ there is nothing to compare, so a case that ended before it was set is spared a
    // second failure here.
    if (dao_) {
      // The comparison runs before the base class tears down, and as an EXPECT, so a difference is
      // reported and the base clean-up still happens. Diferencas gives one text line per balance
      // that disagrees with its ledger. A case that spoils a balance on purpose has to repair it
      // before it ends.
      EXPECT_EQ(Diferencas(), "");
    }
    EstoqueDbTest::TearDown();
  }

  // The quantity's field name is a parameter because documents differ: orders and NF-e items carry
  // QUANTIDADE, inbound invoice items QUANTIDADEENTRADA. Only current values are set; a case that
  // compares old with new adds a second item to the old list.
  Doc Item(std::int64_t produto, double q, const char* campoQ = "QUANTIDADE", const char* classe = "") {
    auto i = Documento(classe);
    i->Set("CODPRODUTO", produto).Set(campoQ, q);
    return i;
  }
  // An order of `itens` (product, quantity) whose flag was `antes` and is now `agora`.
  Doc Pedidos(std::int64_t codigo, const char* antes, const char* agora,
              std::vector<std::pair<std::int64_t, double>> itens, std::int64_t caixa = 0) {
    auto p = Documento("TPedido");
    // A caixa of 0 is an order that came from no cash desk; another value, such as 9 in order 503,
    // keeps the order from reserving.
    p->Set("CODIGO", codigo).Set("DATAEMISSAO", Date(2026, 12, 1)).Set("CODCAIXA", caixa);
    // The old and new flag together are the transition the posting looks at: "N" to "S" posts, "S"
    // to "N" reverses, and equal values leave the fiscal ledger alone.
    p->SetOld("GERARESTOQUEAOSALVAR", antes).Set("GERARESTOQUEAOSALVAR", agora);
    for (auto [prod, q] : itens) p->Adiciona(kItens, Composto(prod, q));
    return p;
  }
  // Looks the product up, so it must already be in the database. Type 4 marks a composite and
  // gives the item TIPO 4 with automatic production on; other products get 0 and "N". This lets
  // the same Pedidos call serve plain products and kits.
  Doc Composto(std::int64_t prod, double q) {
    auto i = Item(prod, q);
    const bool c = Valor("SELECT pro_cd_tipo FROM produto WHERE pro_cd_produto = " + std::to_string(prod)) == "4";
    i->Set("TIPO", c ? 4 : 0).Set("GERAPRODUCAOAUTOMATICA", c ? "S" : "N");
    return i;
  }
  // An operacao of 1 is what the cases pass for an outbound note. Only the current status is set,
  // so the posting called directly on this document acts on "A" or "C" as it stands; the
  // transition is tested through the real record instead.
  Doc NFes(std::int64_t codigo, const char* status, int operacao, int finalidade = 1) {
    auto n = Documento("TNFe");
    n->Set("CODIGO", codigo).Set("STATUS", status).Set("TIPOOPERACAO", operacao).Set("FINALIDADENOTA", finalidade);
    n->Set("DATAHORAEMISSAO", qv::data::DateTime(Date(2026, 12, 2), qv::data::Time(10, 0, 0))).Set("CODCFOP", 5);
    return n;
  }
  // A local of 0 means the item has no location of its own and takes the invoice's. With move "N"
  // the item stays out of the fiscal ledger, yet it can still reach the remittance ledger, which
  // goes by the CFOP key.
  Doc ItemNota(std::int64_t produto, double q, std::int64_t local, const char* move = "S", std::int64_t cfop = 1) {
    auto i = Item(produto, q, "QUANTIDADEENTRADA", "TNotaEntradaItem");
    i->Set("LOCALESTOQUE", local).Set("ALTERAESTOQUE", move).Set("CODCFOP", cfop);
    return i;
  }
};

// Three calls on order 501 walk its flag through on, unchanged and off, and the ledger must hold
// just the first and last. The second half repeats the walk for reservations, where the letter
// passed beside the order also counts.
TEST_F(ControleEstoqueTest, AnOrderMovesStockOnlyWhenItsFlagFlips) {
  const auto a = NovoProduto("A"), b = NovoProduto("B");
  // Tax regime 4: the fiscal ledger, kind 8.
  TControleEstoque::BaixaEstoque(Pedido{*Pedidos(501, "N", "S", {{a, 2}, {b, 1.5}})});
  EXPECT_EQ(Movimentos(a, " AND esm_cd_tipo_doc_origem = 8"), "-2");
  EXPECT_EQ(Movimentos(b), "-1.5");
  // Entry type 1 goes with a negative quantity and 0 with a positive one; the closing's test below
  // shows the pair as "0 1".
  EXPECT_EQ(Valor("SELECT esm_cd_tipoentrada FROM estoque_movimento WHERE esm_cd_produto = " + std::to_string(a)), "1");
  TControleEstoque::BaixaEstoque(Pedido{*Pedidos(501, "S", "S", {{a, 2}})});
  TControleEstoque::BaixaEstoque(Pedido{*Pedidos(501, "S", "N", {{a, 2}, {b, 1.5}})});
  // The middle call, "S" to "S", left no line, and the reversal is a new line of +2, not a removal
  // of the -2.
  EXPECT_EQ(Movimentos(a), "-2 2");
  EXPECT_EQ(Fiscal(a), 0);

  // Other regimes reserve instead; the NF-e of the order acts without a flag change; a cash-desk
  // order reserves nothing.
  TControleEstoqueReserva::BaixaEstoque(Pedido{*Pedidos(502, "N", "S", {{a, 3}})}, "G");
  TControleEstoqueReserva::BaixaEstoque(Pedido{*Pedidos(502, "S", "S", {{a, 3}})}, "G");
  // The same unchanged flag as the call before, but "A" in place of "G": this one releases the 3
  // units that order 502 had reserved.
  TControleEstoqueReserva::BaixaEstoque(Pedido{*Pedidos(502, "S", "S", {{a, 3}})}, "A");
  TControleEstoqueReserva::BaixaEstoque(Pedido{*Pedidos(503, "N", "S", {{a, 4}}, 9)}, "G");
  // One reserve and one release, both from order 502. The repeated "G" save and the 4 units of
  // cash-desk order 503 added nothing.
  EXPECT_EQ(Linhas("estoque_movimento_reserva", "emr", a), "3 -3");
  // Reserve balances are kept per type: 1 holds what orders reserve and 3 what consignments
  // reserve, so a query has to name the type.
  EXPECT_EQ(Saldo("estoque_reserva", "esr", a, 0, " AND esr_cd_tipo = 1"), 0);
  // The reservation must close whatever batch it opens; one left open would swallow the writes of
  // the next case.
  EXPECT_FALSE(qv::core::GatewaySQL().EmTransacao());
}

// The same outbound note is posted as authorised, as cancelled, with finality 2 and with status
// "E". Only the first two write, and the cancellation adds an opposite line at the same location
// and on the same grade.
TEST_F(ControleEstoqueTest, AnNFeAuthorisedThenCancelledNetsZeroAndFinality2MovesNothing) {
  const auto p = NovoProduto("P");
  const auto outro = NovoLocal("LOJA", "N");
  auto saida = [&](const char* status, int finalidade = 1) {
    auto n = NFes(601, status, 1, finalidade);
    auto i = Item(p, 5);
    // The grade key is built from the product's key, so each run gets a grade that no earlier run
    // has used and its balance starts from nothing.
    i->Set("ALTERAESTOQUE", "S").Set("LOCALESTOQUE", outro).Set("GRADE", 9000000 + p);
    n->Adiciona(kItens, i);
    n->Adiciona(kItens, Item(0, 9));  // a line without a product moves nothing
    return n;
  };
  TControleEstoque::BaixaEstoque(NFe{*saida("A")});
  EXPECT_EQ(Fiscal(p, outro), -5);
  const std::string grade = "SELECT trim_scale(esg_vl_quantidade) FROM estoque_grade WHERE esg_cd_produto_grade = " +
                            std::to_string(9000000 + p);
  // The grade balance moves in step with the fiscal one: -5 on authorisation and back to 0 on
  // cancellation.
  EXPECT_EQ(Valor(grade), "-5");
  TControleEstoque::BaixaEstoque(NFe{*saida("C")});
  EXPECT_EQ(Movimentos(p), "-5 5");
  EXPECT_EQ(Fiscal(p, outro), 0);
  EXPECT_EQ(Valor(grade), "0");
  TControleEstoque::BaixaEstoque(NFe{*saida("A", 2)});
  TControleEstoque::BaixaEstoque(NFe{*saida("E")});
  // Still the two lines from before: neither finality 2 with status "A" nor status "E" wrote a
  // third.
  EXPECT_EQ(Movimentos(p), "-5 5");
  // The emission is 2 December at 10:00; the ledger keeps the day and not the time.
  EXPECT_EQ(Valor("SELECT esm_dt_documento_origem FROM estoque_movimento WHERE esm_cd_produto = " + std::to_string(p) +
                  " LIMIT 1"),
            "02/12/2026");
}

// A grade's balance row written by the product register and the rows the postings write draw their
// keys from one sequence: a posting after the register's row is not refused on a taken key.
TEST_F(ControleEstoqueTest, AGradeBalanceWrittenByTheRegisterTakesNoKeyAPostingNeeds) {
  const auto p = NovoProduto("P");
  const auto local = NovoLocal("LOJA", "N");
  // The grade is a parameter so that each call needs a new balance row, and with it a new key.
  // Posting one grade twice would merely update its row and prove nothing about keys.
  auto saida = [&](std::int64_t nota, std::int64_t grade) {
    auto n = NFes(nota, "A", 1);
    auto i = Item(p, 1);
    i->Set("ALTERAESTOQUE", "S").Set("LOCALESTOQUE", local).Set("GRADE", grade);
    n->Adiciona(kItens, i);
    TControleEstoque::BaixaEstoque(NFe{*n});
  };
  saida(602, 9300000 + p);
  qv::core::TClasseBase cadastro("TEstoqueGrade");  // as the product window adds a grade's location
  // A third grade, between the two postings, with quantity 0.0: it takes a key while leaving the
  // balances equal to their ledgers, which the check at the end of the case requires.
  cadastro.SetCampo("CODPRODUTOGRADE", 9400000 + p);
  cadastro.SetCampo("CODLOCALESTOQUE", local);
  cadastro.SetCampo("QUANTIDADE", 0.0);
  cadastro.Insere();
  EXPECT_NO_THROW(saida(603, 9500000 + p));
  // The three rows are the first posting's, the register's and the second posting's, so no insert
  // was lost or merged into another.
  EXPECT_EQ(Valor("SELECT count(*) FROM estoque_grade WHERE esg_cd_produto_grade IN (" + std::to_string(9300000 + p) +
                  ", " + std::to_string(9400000 + p) + ", " + std::to_string(9500000 + p) + ")"),
            "3");
}

// Through the NF-e record itself: its save moves stock only on the status transition.
TEST_F(ControleEstoqueTest, TheNFeRecordMovesStockOnlyOnTheSaveThatChangesItsStatus) {
  // Connects the stock postings to the record's save. It has to come before the first
  // DepoisDeAtualizar, as the record moves stock through what is registered here.
  RegistraEfeitosEstoqueNFe();
  const auto p = NovoProduto("P");
  qv::nfe::TNFe nfe;
  // Stands in for a save: the old status is set by hand, then the new one, and the after-update
  // hook is called directly. No nfe row is written, so what is tested is the hook's reading of old
  // against new.
  auto status = [&](const char* antes, const char* agora) {
    nfe.CampoByName("STATUS")->SetValorOld(antes);
    nfe.SetCampo("STATUS", agora);
    nfe.DepoisDeAtualizar();
  };
  nfe.SetCampo("CODIGO", 651);
  nfe.SetCampo("TIPOOPERACAO", 1);
  nfe.SetCampo("FINALIDADENOTA", 1);
  nfe.SetCampo("CODCFOP", 5);
  nfe.SetCampo("DATAHORAEMISSAO", qv::data::DateTime(Date(2026, 12, 2), qv::data::Time(9, 0, 0)));
  auto item = std::make_shared<qv::core::TClasseBase>("TNFeItem");
  item->SetCampo("CODPRODUTO", p);
  item->SetCampo("QUANTIDADE", 4.0);
  item->SetCampo("ALTERAESTOQUE", "S");
  item->SetCampo("LOCALESTOQUE", principal_);
  nfe.ListItem.push_back(item);
  status("G", "A");
  status("A", "A");  // saved again while authorised
  // One line of -4 after two saves, because the second went from "A" to "A". Posting on the status
  // alone would have given "-4 -4".
  EXPECT_EQ(Movimentos(p), "-4");
  status("A", "C");
  EXPECT_EQ(Movimentos(p), "-4 4");
  EXPECT_EQ(Fiscal(p), 0);
}

// The authorising save writes the fiscal ledger, then the remittance ledger, then the lot ledger,
// whatever order the items come in; when the last of them fails nothing of the first two is left.
TEST_F(ControleEstoqueTest, AnAuthorisedNFeWritesFiscalThenRemittanceThenLotOrNothing) {
  // One note carries three items, each aimed at a different ledger, and the recorded SQL shows the
  // order of the inserts. A second note with an unwritable lot shows that the three ledgers stand
  // or fall together.
  RegistraEfeitosEstoqueNFe();
  auto nota = [&](std::int64_t codigo, std::int64_t fiscal, std::int64_t remessa, std::int64_t lote,
                  const char* numeroLote) {
    auto nfe = std::make_unique<qv::nfe::TNFe>();
    nfe->SetCampo("CODIGO", codigo);
    nfe->SetCampo("TIPOOPERACAO", 1);
    nfe->SetCampo("FINALIDADENOTA", 1);
    nfe->SetCampo("CODCFOP", 5);
    nfe->SetCampo("DATAHORAEMISSAO", qv::data::DateTime(Date(2026, 12, 2), qv::data::Time(9, 0, 0)));
    // Each item is steered by its arguments: move "S" sends it to the fiscal ledger, a remittance
    // CFOP with an origin note to the remittance ledger, and a traceability row with its CODIGO to
    // the lot ledger. The quantity is 3 throughout, so each ledger should end with -3.
    auto item = [&](std::int64_t codigoItem, std::int64_t produto, const char* move, std::int64_t cfop,
                    std::int64_t notaRemessa) {
      auto i = std::make_shared<qv::core::TClasseBase>("TNFeItem");
      i->SetCampo("CODIGO", codigoItem);
      i->SetCampo("CODPRODUTO", produto);
      i->SetCampo("QUANTIDADE", 3.0);
      i->SetCampo("ALTERAESTOQUE", move);
      i->SetCampo("LOCALESTOQUE", principal_);
      i->SetCampo("CODCFOP", cfop);
      if (notaRemessa) i->SetCampo("NOTAENTRADAREMESSA", notaRemessa);
      nfe->ListItem.push_back(i);
    };
    // The lot's item first and the fiscal one last, so the statements' order is the writers' own.
    item(codigo * 10 + 1, lote, "N", 1, 0);
    // CFOP 83 with origin note 4400 makes this a remittance; "N" keeps it out of the fiscal
    // ledger, so its product has a line in one ledger only.
    item(codigo * 10 + 2, remessa, "N", 83, 4400);
    item(codigo * 10 + 3, fiscal, "S", 1, 0);
    auto r = std::make_shared<qv::core::TClasseBase>("TNFeItemRastreabilidade");
    // The traceability row finds its item by code: note 661 gives 661 * 10 + 1 = 6611, the first
    // item above. Without that match the lot would have no product to be booked under.
    r->SetCampo("CODNFEITEM", codigo * 10 + 1);
    r->SetCampo("NUMERO", numeroLote);
    r->SetCampo("QUANTIDADE", 3.0);
    r->SetCampo("DATAFABRICACAO", Date(2026, 11, 1));
    r->SetCampo("DATAVALIDADE", Date(2027, 11, 1));
    nfe->ListaDadosRastreabilidade.push_back(r);
    nfe->CampoByName("STATUS")->SetValorOld("G");
    nfe->SetCampo("STATUS", "A");
    return nfe;
  };
  // The record's save: its hooks inside one batch, rolled back on any failure.
  auto salva = [&](qv::nfe::TNFe& nfe) {
    auto& gw = qv::core::GatewaySQL();
    // The batch is opened before the hook so that the three writers share it. If each committed on
    // its own, a failing lot would leave the fiscal and remittance lines behind.
    gw.AbreTransacaoWeb();
    try {
      nfe.DepoisDeAtualizar();
      return gw.ComiteWeb("TNFe");
    } catch (const AppError&) {
      // The failure may come from the hook, with the batch still open, or from the commit, so the
      // state is asked before rolling back. Only AppError counts as a refused save; another kind
      // of exception leaves the lambda and fails the case.
      if (gw.EmTransacao()) gw.RollbackWeb();
      return false;
    }
  };
  // Reduces the recorded SQL to the names of the ledgers inserted into, in order. Balance updates
  // and other statements leave no word in the result.
  auto ledgers = [](const std::vector<std::string>& escritas) {
    std::string r;
    for (const auto& sql : escritas)
      for (std::string t : {"estoque_movimento_lote", "estoque_movimento_remessa", "estoque_movimento"})
        if (sql.find("INSERT INTO " + t + " ") != std::string::npos) {
          // The blank after the table name in the search is what tells the ledgers apart:
          // "estoque_movimento " is not found in an insert into estoque_movimento_lote. The break
          // then keeps it to one name per statement.
          r += (r.empty() ? "" : " ") + t;
          break;
        }
    return r;
  };
  // Joins the lines of the three ledgers with bars, so one comparison covers them all: "-3|-3|-3"
  // when all were written, "||" when none was.
  auto escritos = [&](std::int64_t f, std::int64_t rem, std::int64_t l) {
    return Movimentos(f) + "|" + Linhas("estoque_movimento_remessa", "eme", rem) + "|" +
           Linhas("estoque_movimento_lote", "eml", l);
  };

  const auto f = NovoProduto("F"), rem = NovoProduto("R"), l = NovoProduto("L");
  {
    // The recorder lives in this block alone, so it holds the statements of the successful save
    // and none from the failing one below.
    qv::core::teste::GatewayGravador gravador;
    auto nfe = nota(661, f, rem, l, "L-01");
    ASSERT_TRUE(salva(*nfe)) << mensagens_;
    EXPECT_EQ(ledgers(gravador.escritas), "estoque_movimento estoque_movimento_remessa estoque_movimento_lote");
  }
  EXPECT_EQ(escritos(f, rem, l), "-3|-3|-3");
  EXPECT_EQ(Saldo("estoque_remessa", "ere", rem), -3);
  EXPECT_EQ(Saldo("estoque_lote", "esl", l), -3);

  // A lot without its number cannot be written: the fiscal and remittance lines go with it.
  const auto f2 = NovoProduto("F2"), rem2 = NovoProduto("R2"), l2 = NovoProduto("L2");
  auto falha = nota(662, f2, rem2, l2, "");
  EXPECT_FALSE(salva(*falha));
  EXPECT_FALSE(qv::core::GatewaySQL().EmTransacao());
  // The fiscal and remittance writers come before the lot writer, so their lines had been issued
  // when the lot failed; the bare bars show that the rollback took them back.
  EXPECT_EQ(escritos(f2, rem2, l2), "||");
  EXPECT_EQ(Fiscal(f2), 0);
  EXPECT_EQ(Saldo("estoque_remessa", "ere", rem2), 0);
}

TEST_F(ControleEstoqueTest, AnInboundInvoiceChangeIsComparedItemByPosition) {
  const auto a = NovoProduto("A"), b = NovoProduto("B"), c = NovoProduto("C");
  const auto deposito = NovoLocal("DEPOSITO", "N");
  auto nota = Documento("TNotaEntrada");
  // SetAmbos gives old and new the same value, so the header shows no change until a later Set
  // touches one of its fields.
  nota->SetAmbos("CODIGO", 701).SetAmbos("DATAENTRADA", Date(2026, 12, 1)).SetAmbos("LOCALESTOQUE", deposito);
  nota->SetAmbos("NUMERONF", 55);
  // The position matters, since old and new items are matched by it: a is first, b second and c
  // third. Items a and c have location 0 and fall to the warehouse; b names the principal
  // location.
  nota->Adiciona(kItens, ItemNota(a, 10, 0)).Adiciona(kItens, ItemNota(b, 4, principal_)).Adiciona(kItens, ItemNota(c, 1, 0));
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toInserir);
  EXPECT_EQ(Fiscal(a, deposito), 10);  // location 0: the invoice's
  EXPECT_EQ(Fiscal(b), 4);

  // Plays the part of reading the invoice back after a save. The current items are copied into the
  // old list as new documents, so later edits do not reach them, and Carregado brings the header's
  // old values up to date. Without it the next change would be compared with a state already
  // posted and be posted again.
  auto recarrega = [&] {
    nota->LimpaLista(kItensOld);
    for (const auto* i : nota->Lista(kItens)) {
      auto o = ItemNota(i->Inteiro("CODPRODUTO"), i->Numero("QUANTIDADEENTRADA"), i->Inteiro("LOCALESTOQUE"),
                        i->Texto("ALTERAESTOQUE").c_str());
      nota->Adiciona(kItensOld, o);
    }
    nota->Carregado();
  };
  recarrega();
  // Saved unchanged: nothing.
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toAlterar);
  EXPECT_EQ(Movimentos(a), "10");
  // Only the date changed: every item is rewritten.
  nota->Set("DATAENTRADA", Date(2026, 12, 3));
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toAlterar);
  // A header change counts for the items too: the old line is countered on the old date and
  // written anew, so the balance stays at 10 while the ledger grows by two lines.
  EXPECT_EQ(Movimentos(a), "10 -10 10");
  EXPECT_EQ(Movimentos(b), "4 -4 4");
  recarrega();
  // b stops moving stock (counter-line only); c is removed (counter-line at the invoice's location).
  nota->LimpaLista(kItens);
  // The list now has two items against three old ones. Item a matches in position 1 and writes
  // nothing, b differs by its "N" in position 2, and position 3 has no partner, so c is taken
  // back.
  nota->Adiciona(kItens, ItemNota(a, 10, 0)).Adiciona(kItens, ItemNota(b, 4, principal_, "N"));
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toAlterar);
  EXPECT_EQ(Movimentos(a), "10 -10 10");
  EXPECT_EQ(Movimentos(b), "4 -4 4 -4");
  EXPECT_EQ(Movimentos(c), "1 -1 1 -1");
  EXPECT_EQ(Fiscal(c, deposito), 0);
  recarrega();
  // Deletion counters what the old items moved. Item a gives back its 10, while b is already "N"
  // in the old list and writes nothing; a second counter-line would leave it at -4.
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toExcluir);
  EXPECT_EQ(Fiscal(a, deposito), 0);
  EXPECT_EQ(Fiscal(b), 0);
}

// The CFOP key alone decides what enters the remittance ledger here, for inbound and outbound
// documents alike, and each line also records an ownership letter and the document that the goods
// came in on.
TEST_F(ControleEstoqueTest, RemittancesFollowTheirCfopKeysAndOwnership) {
  const auto p = NovoProduto("P"), q = NovoProduto("Q");
  auto nota = Documento("TNotaEntrada");
  nota->SetAmbos("CODIGO", 801).SetAmbos("DATAENTRADA", Date(2026, 12, 1)).SetAmbos("LOCALESTOQUE", principal_);
  // Item p enters by key 84 although its ALTERAESTOQUE is "N", and q by key 190. The 50 units of q
  // on key 1 must stay out, so q ends with 2 and not 52.
  nota->Adiciona(kItens, ItemNota(p, 7, 0, "N", 84)).Adiciona(kItens, ItemNota(q, 2, 0, "S", 190));
  nota->Adiciona(kItens, ItemNota(q, 50, 0, "S", 1));
  TControleEstoqueRemessa::BaixaEstoque(NotaEntrada{*nota}, toInserir);
  EXPECT_EQ(Saldo("estoque_remessa", "ere", p), 7);
  EXPECT_EQ(Saldo("estoque_remessa", "ere", q), 2);

  auto n = NFes(802, "A", 1);
  // Keys 85 and 83 both point at invoice 801 but are written with different ownership, "T" and
  // "P". Key 86 has origin 0 and leaves no line.
  for (auto [cfop, origem] : {std::pair{85, 801}, {83, 801}, {86, 0}}) {
    auto i = Item(p, 1);
    i->Set("CODCFOP", cfop).Set("NOTAENTRADAREMESSA", origem).Set("LOCALESTOQUE", principal_);
    n->Adiciona(kItens, i);
  }
  TControleEstoqueRemessa::BaixaEstoque(NFe{*n});
  // Each ledger line becomes quantity, ownership letter and origin document run together, so
  // "-1P801" is one unit out, ownership P, from invoice 801.
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(eme_vl_quantidade_movimentada) || eme_fl_propriedade || "
                  "eme_cd_doc_entrada_origem, ' ' ORDER BY eme_cd_eme) FROM estoque_movimento_remessa WHERE "
                  "eme_cd_produto = " + std::to_string(p)),
            "7T801 -1T801 -1P801");
  // The two outbound lines are taken from one balance in spite of their different ownership: 7 - 1
  // - 1 = 5.
  EXPECT_EQ(Saldo("estoque_remessa", "ere", p), 5);
  EXPECT_EQ(Fiscal(p), 0);  // the remittance ledger stands apart
}

// An item without a place of its own (0) books its lots where its fiscal stock goes: at the
// invoice's place; a change of that place moves them.
TEST_F(ControleEstoqueTest, LotsAreTheRowsTimesTheItemsFactor) {
  const auto p = NovoProduto("P"), semLocal = NovoProduto("SEM LOCAL");
  const auto deposito = NovoLocal("DEPOSITO", "N");
  auto nota = Documento("TNotaEntrada");
  nota->SetAmbos("CODIGO", 901).SetAmbos("DATAENTRADA", Date(2026, 12, 1)).SetAmbos("CODFORNECEDOR", 0);
  nota->SetAmbos("LOCALESTOQUE", deposito);
  auto i = ItemNota(p, 2, principal_);
  // The lot quantity is that of the traceability row times the factor of the item it names. With
  // factor 12, row L1 of 2 gives 24 and row L2 of 0.5 gives 6.
  i->SetAmbos("CODIGO", 91).SetAmbos("FATOR", 12);
  auto j = ItemNota(semLocal, 3, 0);
  j->SetAmbos("CODIGO", 92).SetAmbos("FATOR", 1);
  nota->Adiciona(kItens, i).Adiciona(kItens, j);
  // The item code ties the row to its invoice item: 91 is the item with a location and factor 12,
  // 92 the one without a location and with factor 1.
  auto row = [&](std::int64_t item, const char* lote, double q) {
    auto r = Documento("TNotaEntradaItemRastreabilidade");
    r->SetAmbos("CODNOTAENTRADAITEM", item).SetAmbos("NUMERO", lote).SetAmbos("QUANTIDADE", q);
    r->SetAmbos("DATAFABRICACAO", Date(2026, 11, 1)).SetAmbos("DATAVALIDADE", Date(2027, 11, 1));
    return r;
  };
  nota->Adiciona(kRastreabilidade, row(91, "L1", 2)).Adiciona(kRastreabilidade, row(91, "L2", 0.5));
  nota->Adiciona(kRastreabilidade, row(92, "L3", 3));
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toInserir);
  TControleEstoqueLote::BaixaEstoque(NotaEntrada{*nota}, toInserir);
  EXPECT_EQ(Linhas("estoque_movimento_lote", "eml", p), "24 6");
  EXPECT_EQ(Saldo("estoque_lote", "esl", p, 0, " AND esl_ds_lote = 'L1'"), 24);
  // The invoice has supplier 0, which the ledger stores as NULL on both lines of p.
  EXPECT_EQ(Valor("SELECT count(*) FROM estoque_movimento_lote WHERE eml_cd_fornecedor IS NULL AND eml_cd_produto = " +
                  std::to_string(p)),
            "2");
  EXPECT_EQ(Fiscal(semLocal, deposito), 3);
  EXPECT_EQ(Saldo("estoque_lote", "esl", semLocal, deposito), 3);
  EXPECT_EQ(Valor("SELECT count(*) FROM estoque_movimento_lote WHERE eml_cd_local_estoque = 0"), "0");

  // The invoice moves to the principal place: the lots of the item without a place follow it.
  nota->Set("LOCALESTOQUE", principal_);
  // The old items repeat the current ones in the same order, so the header's location is the only
  // thing that has changed. The item with its own location is not meant to move.
  nota->LimpaLista(kItensOld);
  nota->Adiciona(kItensOld, ItemNota(p, 2, principal_)).Adiciona(kItensOld, ItemNota(semLocal, 3, 0));
  TControleEstoqueLote::BaixaEstoque(NotaEntrada{*nota}, toAlterar);
  EXPECT_EQ(Saldo("estoque_lote", "esl", semLocal, deposito), 0);
  EXPECT_EQ(Saldo("estoque_lote", "esl", semLocal, principal_), 3);

  // The header has not been reloaded, so its old location is still the warehouse, while the lots
  // now lie at the principal location. The deletion has to take them from where they are, as the
  // zero balance there confirms.
  TControleEstoqueLote::BaixaEstoque(NotaEntrada{*nota}, toExcluir);
  EXPECT_EQ(Saldo("estoque_lote", "esl", p), 0);
  EXPECT_EQ(Saldo("estoque_lote", "esl", semLocal, principal_), 0);
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toExcluir);
}

// A consumption of 2 is changed to 3. The ledger keeps the whole story, the old line, its reversal
// and the new one, and the balance follows the last.
TEST_F(ControleEstoqueTest, UseAndConsumptionChangesAreCounterLinesThenNewLines) {
  const auto p = NovoProduto("LUVA");
  auto doc = Documento("TControleUsoConsumo");
  doc->SetAmbos("CODIGO", 1001).SetAmbos("DATAINCLUSAO", Date(2026, 12, 1));
  auto item = Item(p, 2, "QUANTIDADE", "TControleUsoConsumoProduto");
  item->Set("LOCALESTOQUE", principal_);
  doc->Adiciona(kItens, item);
  TControleEstoqueUsoConsumo::BaixaEstoque(ControleUsoConsumo{*doc}, toInserir);
  auto old = Item(p, 2, "QUANTIDADE", "TControleUsoConsumoProduto");
  old->Set("LOCALESTOQUE", principal_);
  doc->Adiciona(kItensOld, old);
  // The item is shared with the document's list, so changing it here changes the document. The old
  // list holds a separate item that still says 2, which gives the posting its counter-line.
  item->Set("QUANTIDADE", 3);
  TControleEstoqueUsoConsumo::BaixaEstoque(ControleUsoConsumo{*doc}, toAlterar);
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", p), "-2 2 -3");
  EXPECT_EQ(Saldo("estoque_uso_consumo", "euc", p), -3);
  // Bought for use on an inbound invoice: only with the flag and a use-and-consumption CFOP key.
  auto nota = Documento("TNotaEntrada");
  nota->SetAmbos("CODIGO", 1002).SetAmbos("DATAENTRADA", Date(2026, 12, 1)).SetAmbos("LOCALESTOQUE", principal_);
  auto comprado = ItemNota(p, 10, 0, "S", 49);
  comprado->Set("CONTROLAESTOQUEUSOCONSUMO", "S");
  auto semFlag = ItemNota(p, 99, 0, "S", 49);
  nota->Adiciona(kItens, comprado).Adiciona(kItens, semFlag);
  TControleEstoqueUsoConsumo::BaixaEstoque(NotaEntrada{*nota}, toInserir);
  // The balance stood at -3 and the flagged purchase adds 10, giving 7. The 99 units have the same
  // CFOP key 49 but no flag, and would show at once in the sum.
  EXPECT_EQ(Saldo("estoque_uso_consumo", "euc", p), 7);
}

TEST_F(ControleEstoqueTest, CompositesAreProducedWhenSoldBrokenWhenReceivedAndReversedOnce) {
  const auto x = NovoProduto("X");
  // Each kit takes 3 of X, so the 2 kits sold below consume 6. The order item is marked as a
  // composite because Composto reads the product's type from the database.
  const auto kit = NovoProduto("KIT", {{x, 3}});
  TControleEstoque::BaixaEstoque(Pedido{*Pedidos(1101, "N", "S", {{kit, 2}})});
  EXPECT_EQ(Movimentos(kit), "-2 2");  // sold, and produced by the automatic production
  EXPECT_EQ(Movimentos(x), "-6");
  EXPECT_EQ(Fiscal(kit), 0);
  // The production is tied to its order by document number and kind 3, which is how the reversal
  // finds it again; "A" shows that it was authorised straight away.
  EXPECT_EQ(Valor("SELECT count(*) FROM producao WHERE prd_cd_documento = 1101 AND prd_cd_tipodocumento = 3 AND "
                  "prd_fl_status = 'A' AND prd_cd_empresa = " + std::to_string(empresa_)),
            "1");
  // Reversed twice: the production is cancelled once.
  TControleEstoque::BaixaEstoque(Pedido{*Pedidos(1101, "S", "N", {{kit, 2}})});
  // A second reversal for the same order, with a reason of its own. It must find nothing left to
  // cancel, so neither the ledger nor the stored reason changes.
  TProducao::ExtornaProducaoAutomatica(1101, 3, "OUTRA VEZ");
  // The third line gives the sold kits back and the fourth undoes their production, so the kit
  // ends at 0; X gets back its 6 in one line.
  EXPECT_EQ(Movimentos(kit), "-2 2 2 -2");
  EXPECT_EQ(Movimentos(x), "-6 6");
  // Status and reason are read as one string: "C" followed by "ESTORNO DE PEDIDO". That the text
  // is not "OUTRA VEZ" proves that the first cancellation was kept.
  EXPECT_EQ(Valor("SELECT prd_fl_status || prd_ds_motivo FROM producao WHERE prd_cd_documento = 1101 AND "
                  "prd_cd_tipodocumento = 3 AND prd_cd_empresa = " + std::to_string(empresa_)),
            "CESTORNO DE PEDIDO");

  // Received on an inbound invoice: the composite is broken into its inputs, consumed once.
  auto nota = Documento("TNotaEntrada");
  nota->SetAmbos("CODIGO", 1102).SetAmbos("DATAENTRADA", Date(2026, 12, 1)).SetAmbos("LOCALESTOQUE", principal_);
  auto i = ItemNota(kit, 2, principal_);
  // ItemNota does not look up the product's type as Composto does, so the composite fields are set
  // here by hand; the breaking up depends on them.
  i->Set("TIPO", 4).Set("GERAPRODUCAOAUTOMATICA", "S");
  nota->Adiciona(kItens, i);
  TControleEstoque::BaixaEstoque(NotaEntrada{*nota}, toInserir);
  EXPECT_EQ(Fiscal(kit), 0);
  EXPECT_EQ(Fiscal(x), 6);
  // The input's line carries kind 5 and the production's own key as its origin, not the invoice's.
  // A single "6" shows that 2 kits of 3 X were broken up once.
  EXPECT_EQ(Movimentos(x, " AND esm_cd_tipo_doc_origem = 5 AND esm_cd_documento_origem IN (SELECT prd_cd_prd FROM "
                          "producao WHERE prd_cd_documento = 1102)"),
            "6");

  // Reserved: the inputs are reserved instead of the composite.
  TControleEstoqueReserva::BaixaEstoque(Pedido{*Pedidos(1103, "N", "S", {{kit, 2}})}, "G");
  // The kit itself shows no reserve, since 2 kits become 2 * 3 = 6 of X. Reserving both would tie
  // up the same goods twice.
  EXPECT_EQ(Saldo("estoque_reserva", "esr", kit, 0, " AND esr_cd_tipo = 1"), 0);
  EXPECT_EQ(Saldo("estoque_reserva", "esr", x, 0, " AND esr_cd_tipo = 1"), 6);
}

// Follows a count through insert, the change from "A" to "G", a further save and deletion, reading
// it back each time so that the old values are those stored in the database.
TEST_F(ControleEstoqueTest, ACountEntersTheLedgerOnTheSaveIntoGAndLeavesItOnDelete) {
  const auto p = NovoProduto("P");
  const auto pessoa = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('CONFERENTE', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  TContagemEstoque c;
  c.SetCampo("DESCRICAO", "BALANCO");
  c.SetCampo("CODRESPONSAVEL", std::stoll(pessoa));
  c.SetCampo("DATACONTAGEM", Date(2026, 12, 5));
  c.SetCampo("STATUS", "A");
  c.SetCampo("CODLOCALESTOQUE", "0");
  auto item = std::make_shared<qv::core::TClasseBase>("TContagemEstoqueItem");
  item->SetCampo("CODPRODUTO", p);
  item->SetCampo("QUANTIDADE", 8.0);
  c.AddItem(item);
  // The count window draws the key before saving, so the items can name their count.
  c.SetCampo("CODIGO", c.PegaFaixaGenerator(1).front());
  c.Insere();
  const auto codigo = c.GetCampo("CODIGO").AsString();
  TContagemEstoque lida;
  ASSERT_TRUE(lida.Read(codigo));
  ASSERT_EQ(lida.GetItensCount(), 1);
  lida.SetCampo("STATUS", "G");
  lida.Atualiza();
  // The 8 units counted enter under kind 11. The product had no stock before, so the line is the
  // whole count.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 11"), "8");
  TContagemEstoque again;
  ASSERT_TRUE(again.Read(codigo));
  // A save that changes just the description while the status stays "G". The ledger must still
  // hold one line of 8.
  again.SetCampo("DESCRICAO", "BALANCO CONFERIDO");
  again.Atualiza();
  EXPECT_EQ(Movimentos(p), "8");
  ASSERT_TRUE(again.Read(codigo));
  again.Apagar();
  // Deleting the count leaves its ledger line in place and adds the opposite one, while the
  // count's own item rows do go.
  EXPECT_EQ(Movimentos(p), "8 -8");
  EXPECT_EQ(Valor("SELECT count(*) FROM contagem_estoque_item WHERE coi_cd_contagem_estoque = " + codigo), "0");
}

// A closing has no status step: its insert posts the adjustment at once, and its deletion posts
// the reverse.
TEST_F(ControleEstoqueTest, AClosingWritesItsAdjustmentsAndTakesThemBackWhenDeleted) {
  const auto p = NovoProduto("P");
  TFechamentoEstoque f;
  f.SetCampo("DATAINCLUSAO", Date(2026, 12, 1));
  f.SetCampo("DATA", Date(2026, 11, 30));
  auto item = std::make_shared<qv::core::TClasseBase>("TFechamentoEstoqueItem");
  // The figures agree with each other: 10 + 5 - 3 = 12 is the current stock, and the 14 found is 2
  // more. The adjustment of 2 is entered here as a value, and it is the one that reaches the
  // ledger.
  for (const auto& [campo, v] : std::vector<std::pair<const char*, double>>{
           {"INICIAL", 10}, {"ENTRADAS", 5}, {"SAIDAS", -3}, {"ATUAL", 12}, {"POSPERIODO", 2}, {"ESTOQUEMENSAL", 12},
           {"APURADA", 14}, {"AJUSTADA", 2}})
    item->SetCampo(campo, v);
  item->SetCampo("CODPRODUTO", p);
  item->SetCampo("CODESTOQUE", principal_);
  item->SetCampo("VALORCUSTO", *qv::data::Currency::Parse("1.50"));
  item->SetCampo("VALORVENDA", *qv::data::Currency::Parse("3"));
  f.AddItem(item);
  f.Insere();
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 4"), "2");
  TFechamentoEstoque lido;
  ASSERT_TRUE(lido.Read(f.GetCampo("CODIGO").AsString()));
  lido.Apagar();
  EXPECT_EQ(Movimentos(p), "2 -2");
  // The adjustment goes in as entry type 0, and its reversal carries type 1, as a negative
  // movement does elsewhere.
  EXPECT_EQ(Valor("SELECT string_agg(esm_cd_tipoentrada::text, ' ' ORDER BY esm_cd_movimento) FROM estoque_movimento "
                  "WHERE esm_cd_produto = " + std::to_string(p)),
            "0 1");
}

TEST_F(ControleEstoqueTest, AnInventoryBookNumbersItsLinesReplacesThemWhenEditedAndCanBeLocked) {
  const auto a = NovoProduto("A"), b = NovoProduto("B");
  TFechamentoInventario inv;
  inv.SetCampo("DATAINCLUSAO", Date(2026, 12, 1));
  inv.SetCampo("DATA", Date(2026, 11, 30));
  inv.SetCampo("CUSTOTOTAL", 30.0);
  for (auto prod : {a, b}) {
    auto l = std::make_shared<qv::core::TClasseBase>("TFechamentoInventarioItem");
    l->SetCampo("CODIGO", 0);  // a new line: the table numbers it
    l->SetCampo("CODPRODUTO", prod);
    for (const char* c : {"VALORCUSTO", "VALORVENDA", "ATUAL", "ESTOQUEMENSAL"}) l->SetCampo(c, 3.0);
    inv.AddItem(l);
  }
  inv.Insere();
  const auto codigo = inv.GetCampo("CODIGO").AsString();
  // Lists the products in the order of their line numbers and leaves out rows without a number, so
  // a line that the table failed to number would be missing from the text.
  const auto linhas = [&] {
    return Valor("SELECT string_agg(efi_cd_produto::text, ' ' ORDER BY efi_cd_efi) FROM estoque_inventario_item "
                 "WHERE efi_cd_estoque_inventario = " + codigo + " AND efi_cd_efi IS NOT NULL");
  };
  EXPECT_EQ(linhas(), std::to_string(a) + " " + std::to_string(b));
  TFechamentoInventario lido;
  ASSERT_TRUE(lido.Read(codigo));
  lido.SetBloqueado(true);
  TFechamentoInventario outro;
  ASSERT_TRUE(outro.Read(codigo));
  // The lock is held in the database and not in the object: a second copy of the same book, read
  // after the first had locked it, is refused.
  EXPECT_THROW(outro.SetBloqueado(true), AppError);
  ASSERT_EQ(lido.GetItensCount(), 2);
  lido.LimpaItens();
  // Keeps the second stored line, product b, and drops a. The old list hands out const items, so
  // the cast is needed to put one back among the current ones.
  lido.AddItem(std::const_pointer_cast<qv::core::TClasseBase>(lido.ItensOld()[1]));
  lido.SetCampo("CUSTOTOTAL", 9.0);
  // The holder of the lock can still save. The save replaces the stored lines, so only b is left
  // and not a, b and b again.
  lido.Atualiza();
  lido.SetBloqueado(false);
  EXPECT_EQ(linhas(), std::to_string(b));
}

TEST_F(ControleEstoqueTest, LedgersAreAppendOnlyAndAFailedBatchLeavesNothing) {
  const auto p = NovoProduto("P");
  TControleEstoque::BaixaEstoque(TEstoqueManual{p, principal_, 4});
  TControleEstoqueReserva::BaixaEstoque(TEstoqueReservaManual{p, principal_, -1});
  EXPECT_EQ(Fiscal(p), 4);
  for (const char* sql : {"UPDATE estoque_movimento SET esm_vl_quantidade_movimentada = 9",
                          "DELETE FROM estoque_movimento_reserva", "TRUNCATE estoque_movimento_uso_consumo"}) {
    EXPECT_THROW(Owner(std::string(sql) + " WHERE false"), std::exception) << sql;
  }
  // With WHERE false no row is touched, so the refusal has to apply to the statement as a whole
  // and not row by row.
  EXPECT_THROW(Owner("UPDATE estoque_movimento_lote SET eml_ds_lote = 'X' WHERE false"), std::exception);

  auto& gw = qv::core::GatewaySQL();
  gw.AbreTransacaoWeb();
  TControleEstoque::BaixaEstoque(TEstoqueTransferencia{p, principal_, -3});
  // The table does not exist, so this statement fails. The error is expected from ComiteWeb and
  // not from Executa, and it must undo the -3 issued before it.
  gw.Executa("INSERT INTO nada_disso VALUES (1)", "Teste");
  EXPECT_ANY_THROW(gw.ComiteWeb("TControleEstoque"));
  EXPECT_EQ(Movimentos(p), "4");
  EXPECT_EQ(Fiscal(p), 4);

  // A reservation made inside a caller's batch joins it: it neither commits the caller's writes early
  // nor survives their failure.
  gw.AbreTransacaoWeb();
  TControleEstoque::BaixaEstoque(TEstoqueTransferencia{p, principal_, -3});
  TControleEstoqueReserva::BaixaEstoque(Pedido{*Pedidos(504, "N", "S", {{p, 2}})}, "G");
  // The reservation ran inside the batch opened above and must leave it open; had it committed,
  // the transfer of -3 would have survived the failure that follows.
  EXPECT_TRUE(gw.EmTransacao());
  gw.Executa("INSERT INTO nada_disso VALUES (1)", "Teste");
  EXPECT_ANY_THROW(gw.ComiteWeb("TControleEstoque"));
  // Only the manual reserve of -1 from the start is left; the 2 units of order 504 went with the
  // batch.
  EXPECT_EQ(Linhas("estoque_movimento_reserva", "emr", p), "-1");
  EXPECT_EQ(Fiscal(p), 4);

  // A balance written by hand is found by the check and set back by the repair.
  const std::string e = std::to_string(empresa_);
  Owner("UPDATE estoque SET est_vl_quantidade = 40 WHERE est_cd_produto = " + std::to_string(p));
  // A missing balance row is a difference as well: it is compared as 0 against the -1 in the
  // ledger.
  Owner("DELETE FROM estoque_reserva WHERE esr_cd_produto = " + std::to_string(p));
  EXPECT_EQ(Diferencas(), "estoque " + std::to_string(p) + " " + std::to_string(principal_) + " 40 <> 4\n" +
                              "estoque_reserva " + std::to_string(p) + " " + std::to_string(principal_) + " 0 <> -1\n");
  // The repair answers with the number of balances it set right, here the fiscal one and the
  // reserve. It also lets the comparison at the end of the case pass.
  EXPECT_EQ(Owner("SELECT repara_saldos_estoque(" + e + ")"), "2");
  EXPECT_EQ(Fiscal(p), 4);
}

TEST_F(ControleEstoqueTest, ACompanyWithoutAPrincipalLocationCannotMoveStock) {
  const auto p = NovoProduto("P");
  // The session is switched to a company that has no principal location; the postings below take
  // the company from the session.
  sessao_->empresa = NovaEmpresa();
  try {
    TControleEstoque::AlteraEstoquePedidoDevolucao(p, 1, Date(2026, 12, 1), 77);
    ADD_FAILURE() << "moved stock without a principal location";
  } catch (const AppError& e) {
    // Both texts reach the user, so they are checked word for word: the message says what is
    // missing and the detail says where to register it.
    EXPECT_EQ(e.Mensagem(), "Empresa sem local de estoque principal cadastrado.");
    EXPECT_EQ(e.Detalhe(), "Cadastre um local de estoque principal em Cadastro › Local de Estoque.");
  }
  EXPECT_THROW(TControleEstoque::BaixaEstoque(Pedido{*Pedidos(1201, "N", "S", {{p, 1}})}), AppError);
  EXPECT_EQ(Movimentos(p), "");
  // A vehicle's maintenance of services alone takes nothing from stock: it needs no location.
  auto servico = Documento("TVeiculoDespesa");
  servico->SetAmbos("CODIGO", 1303).SetAmbos("DATA", Date(2026, 12, 1));
  EXPECT_NO_THROW(TControleEstoqueUsoConsumo::BaixaEstoque(VeiculoDespesa{*servico}, toInserir));
  // One product is enough to need a location. The document that passed on insert is now refused on
  // the change.
  servico->Adiciona(kItens, Item(p, 1, "QUANTIDADE", "TVeiculoDespesaProduto"));
  EXPECT_THROW(TControleEstoqueUsoConsumo::BaixaEstoque(VeiculoDespesa{*servico}, toAlterar), AppError);
  // The original company must be back before the postings below, which need its principal
  // location.
  sessao_->empresa = empresa_;
  TControleEstoque::AlteraEstoquePedidoDevolucao(p, 1, Date(2026, 12, 1), 77);
  TControleEstoque::AlteraEstoqueMEIDevolucao(p, 2, Date(2026, 12, 1), 78);
  // The two kinds of return put goods back with positive lines, 1 under one kind and 2 under the
  // other.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem IN (10, 12)"), "1 2");
}

TEST_F(ControleEstoqueTest, ConsignmentsReserveOnStatusChangesAndVehicleExpensesSpendUseStock) {
  const auto p = NovoProduto("P");
  // The same item of 2 stands in the old and the new list, so between saves the status is the only
  // thing that differs.
  auto consignacao = [&](const char* antes, const char* agora) {
    auto c = Documento("TConsignacao");
    c->Set("CODIGO", 1301).Set("DATAEMISSAO", Date(2026, 12, 1)).SetOld("STATUS", antes).Set("STATUS", agora);
    c->Adiciona(kItens, Item(p, 2));
    c->Adiciona(kItensOld, Item(p, 2));
    return c;
  };
  TControleEstoqueReserva::BaixaEstoque(Consignacao{*consignacao("", "N")}, toInserir);
  TControleEstoqueReserva::BaixaEstoque(Consignacao{*consignacao("N", "N")}, toAlterar);
  TControleEstoqueReserva::BaixaEstoque(Consignacao{*consignacao("A", "N")}, toAlterar);
  TControleEstoqueReserva::BaixaEstoque(Consignacao{*consignacao("N", "F")}, toAlterar);
  // Four saves leave two lines, one reserve and one release of 2, so a save is not posted merely
  // for being made.
  EXPECT_EQ(Linhas("estoque_movimento_reserva", "emr", p), "2 -2");
  EXPECT_EQ(Saldo("estoque_reserva", "esr", p, 0, " AND esr_cd_tipo = 3"), 0);

  auto despesa = Documento("TVeiculoDespesa");
  despesa->SetAmbos("CODIGO", 1302).SetAmbos("DATA", Date(2026, 12, 1));
  despesa->Adiciona(kItens, Item(p, 3, "QUANTIDADE", "TVeiculoDespesaProduto"));
  TControleEstoqueUsoConsumo::BaixaEstoque(VeiculoDespesa{*despesa}, toInserir);
  despesa->Adiciona(kItensOld, Item(p, 3, "QUANTIDADE", "TVeiculoDespesaProduto"));
  TControleEstoqueUsoConsumo::BaixaEstoque(VeiculoDespesa{*despesa}, toAlterar);
  TControleEstoqueUsoConsumo::BaixaEstoque(VeiculoDespesa{*despesa}, toExcluir);
  // The change in the middle had equal old and new items and wrote nothing; the deletion alone
  // gives back the 3.
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", p), "-3 3");
}

TEST_F(ControleEstoqueTest, TheServerNamesTheStockAnOutboundNFeWouldLeaveNegative) {
  const auto p = NovoProduto("P"), q = NovoProduto("Q");
  // Opening stock: 3 of P, 10 of Q, with 8 of Q reserved. Q has enough for the notes when the
  // reserve is ignored and too little when it counts, which is what separates the two queries
  // below.
  TControleEstoque::BaixaEstoque(TEstoqueManual{p, principal_, 3});
  TControleEstoque::BaixaEstoque(TEstoqueManual{q, principal_, 10});
  TControleEstoqueReserva::BaixaEstoque(TEstoqueReservaManual{q, principal_, 8});
  const std::string e = std::to_string(empresa_);
  auto nota = [&](int numero) {
    return Owner("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_tipooperacaonf, nfe_cd_numeronfe, nfe_cd_serie, "
                 "nfe_fl_ambiente) VALUES (" + e + ", 1, " + std::to_string(numero) + ", 1, 2) RETURNING nfe_cd_nfe");
  };
  const auto n1 = nota(10), n2 = nota(11);
  // P is on the first note twice, so its quantities have to be added up: either line of 2 alone
  // would fit in the stock of 3. Q is spread over both notes, 4 and 1.
  for (const auto& [n, prod, quant] : {std::tuple{n1, p, 2}, {n1, p, 2}, {n1, q, 4}, {n2, q, 1}})
    Owner("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_qt_quantidade, "
          "nit_fl_alteraestoque, nit_cd_localestoque, nit_cd_cfop, nit_cd_unidade) VALUES (" + n + ", 1, " +
          std::to_string(prod) + ", " + std::to_string(quant) + ", 'S', " + std::to_string(principal_) + ", 1, 1)");
  // For one note the reserve is not counted: P is 3 - 4 = -1, while Q is 10 - 4 = 6 and therefore
  // not named.
  EXPECT_EQ(Valor("SELECT string_agg(codigoproduto || ':' || nomelocalestoque || ':' || trim_scale(quantidade), ' ') "
                  "FROM consultaestoquenfe(" + n1 + ")"),
            std::to_string(p) + ":PRINCIPAL:-1");
  // Sent together, the reserve counts too: Q has 10, 5 on the notes and 8 reserved.
  EXPECT_EQ(Valor("SELECT string_agg(nomeproduto || ':' || trim_scale(quantidade) || ':' || notas, ' ' ORDER BY "
                  "nomeproduto) FROM estoque_negativo_nfe(ARRAY[" + n1 + ", " + n2 + "])"),
            "P:-1:10-1 Q:-3:10-1,11-1");
}

TEST_F(ControleEstoqueTest, AProductionMovesStockWhenAuthorisedSetsCostsAndMovesBackWhenCancelled) {
  const auto farinha = NovoProduto("FARINHA"), pao = NovoProduto("PAO");
  TProducao p;
  p.SetCampo("STATUS", "G");
  p.SetCampo("DATACADASTRO", Date(2026, 12, 1));
  p.SetCampo("TIPODOCUMENTO", 0);
  auto linha = std::make_shared<qv::core::TClasseBase>("TProducaoProduto");
  linha->SetCampo("CODPRODUTO", pao);
  linha->SetCampo("QUANTIDADE", 10.0);
  linha->SetCampo("CUSTOUNITARIO", 0.75);
  linha->SetCampo("LOCALESTOQUE", principal_);
  linha->SetCampo("LOTE", "L7");
  linha->SetCampo("DATAFABRICACAO", Date(2026, 12, 1));
  linha->SetCampo("DIASVALIDADE", 5);
  // The input hangs from its product line. Its 2.5 is the amount for the whole line and not per
  // unit: 10 loaves take 2.5 of flour, as the balances below show.
  auto insumo = std::make_shared<qv::core::TClasseBase>("TProducaoProdutoItem");
  insumo->SetCampo("CODPRODUTO", farinha);
  insumo->SetCampo("QUANTIDADE", 2.5);
  insumo->SetCampo("LOCALESTOQUE", principal_);
  linha->AddItem(insumo);
  p.ListaProducaoProduto.push_back(linha);
  p.Insere();
  EXPECT_EQ(Movimentos(pao), "");  // "G" moves nothing

  TProducao lida;
  ASSERT_TRUE(lida.Read(p.GetCampo("CODIGO").AsString()));
  // Read does not stand in for this call: the products are loaded separately, and the posting
  // works through that list.
  lida.CarregaProdutos();
  ASSERT_EQ(lida.ListaProducaoProduto.size(), 1u);
  lida.SetCampo("STATUS", "A");
  lida.SetCampo("DATAAUTORIZACAO", Date(2026, 12, 2));
  lida.Atualiza();
  EXPECT_EQ(Fiscal(pao), 10);
  EXPECT_EQ(Fiscal(farinha), -2.5);
  // Authorising also copies the line's unit cost to the product's own record.
  EXPECT_EQ(Valor("SELECT trim_scale(pro_vl_custo) FROM produto WHERE pro_cd_produto = " + std::to_string(pao)), "0.75");
  // The expiry is worked out from the line: made on 1 December with 5 days of validity gives 6
  // December.
  EXPECT_EQ(Valor("SELECT esl_dt_validade FROM estoque_lote WHERE esl_cd_produto = " + std::to_string(pao)), "06/12/2026");
  TProducao cancelar;
  ASSERT_TRUE(cancelar.Read(p.GetCampo("CODIGO").AsString()));
  cancelar.CarregaProdutos();
  cancelar.SetCampo("STATUS", "C");
  cancelar.SetCampo("MOTIVO", std::string(120, 'M'));
  cancelar.SetCampo("DATACANCELAMENTO", Date(2026, 12, 3));
  TProducao outraEstacao;  // read before the cancellation was saved
  ASSERT_TRUE(outraEstacao.Read(p.GetCampo("CODIGO").AsString()));
  outraEstacao.CarregaProdutos();
  cancelar.Atualiza();
  outraEstacao.SetCampo("STATUS", "C");
  outraEstacao.SetCampo("DATACANCELAMENTO", Date(2026, 12, 3));
  // This copy still holds the production as authorised, so its own old and new status look like a
  // valid cancellation. The save has to check what is stored now, or the stock would be moved back
  // twice.
  EXPECT_ANY_THROW(outraEstacao.Atualiza());
  EXPECT_NE(mensagens_.find("Esta produção já foi cancelada em outra estação."), std::string::npos) << mensagens_;
  // One reversal of 10 in spite of two attempts; flour and lot are back at 0 as well, so the
  // refused save left nothing behind.
  EXPECT_EQ(Movimentos(pao), "10 -10");
  EXPECT_EQ(Fiscal(farinha), 0);
  EXPECT_EQ(Saldo("estoque_lote", "esl", pao), 0);
}

}  // namespace
}  // namespace qv::estoque::teste
