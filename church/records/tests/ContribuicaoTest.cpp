// The contribution record against the local application server: lines stored one by one with the
// found amount kept up to date, card gifts split into their instalments, the totals per offering
// type, finalising into the accounts once (also from two workstations at once) and reopening by a
// reversal in finance, deleting lines and contributions with their card records, and the lists.
#include "church/records/Contribuicao.h"

#include <atomic>

#include "church/records/Membro.h"
#include "church/records/tests/IgrejaTeste.h"
#include "core/data/ItensGrade.h"
#include "core/data/tests/GradeTeste.h"
#include "finance/ContaMovimento.h"
#include "finance/Estorno.h"
#include "reports/Consulta.h"

namespace qv::igreja::teste {
namespace {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Time;

// Dereferences the parse result unchecked, so it is meant for well-formed literals such as
// "170.10".
Currency Reais(const char* v) { return *Currency::Parse(v); }

// Each test starts with one set of finance settings, two offering types that share it, a card
// administrator and two members: the pastor, who is responsible for the contributions, and MARIA,
// who gives. The helpers call the record's own functions and then read the tables by SQL, so the
// tests judge what was stored and not what the objects hold.
class ContribuicaoTest : public IgrejaDbTest {
 protected:
  // The open batch sent; false when the server refused it.
  bool Comite() {
    // A refusal may arrive as false or as an exception. Both end as false, so the test can go on
    // to look at the message and the tables.
    try {
      return dao_->ComiteWeb("Teste");
    } catch (...) {
      return false;
    }
  }

  void SetUp() override {
    IgrejaDbTest::SetUp();
    // A fatal failure or a skip inside the base set-up only returns from that function, so it has
    // to be asked about here before anything is inserted.
    if (HasFatalFailure() || IsSkipped()) return;
    fin_ = Financas();
    dizimo_ = TipoOferta("DÍZIMO", fin_);
    oferta_ = TipoOferta("OFERTA", fin_);
    const std::string e = std::to_string(empresa_);
    // RETURNING hands back the new key, which the card gifts need in their card data.
    adm_ = std::stoll(Owner("INSERT INTO administradora (adm_ds_administradora, adm_cd_dias_pagamento, adm_fl_parcelado, "
                            "adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_conta_credito, adm_cd_empresa) VALUES "
                            "('VISA CREDITO', 30, 'S', 'C', 'S', " + std::to_string(fin_.conta) + ", " + e +
                            ") RETURNING adm_cd_administradora"));
    pastor_ = Membro("PASTOR JOAO", "S");
    maria_ = Membro("MARIA", "N");
  }

  // Stores a member through the real save, with no relatives and no activities. Name, CPF and one
  // mobile number are also what ChecaMembro asks for.
  std::int64_t Membro(const std::string& nome, const char* diretoria) {
    TMembro m;
    m.SetCampo("NOME", nome);
    m.SetCampo("CPF", "529.982.247-25");
    m.SetCampo("CELULAR1", "(27)99999-0001");
    m.SetCampo("MEMBRO", "S");
    m.SetCampo("MEMBRODIRETORIA", diretoria);
    auto f = qv::core::teste::GradeDaClasse("TMembroFamiliar", {});
    auto a = qv::core::teste::GradeDaClasse("TMembroAtividade", {});
    return membro::Grava(m, *f, *a, true);
  }

  // A new contribution as the window starts it: its key drawn at once, state "I".
  void Cabecalho(TContribuicao& c, const std::string& descricao = "CULTO DE DOMINGO") {
    qv::core::ChaveSeFalta(c);
    c.SetCampo("DATACONTRIBUICAO", Variant(Date::Hoje()));
    c.SetCampo("DESCRICAO", descricao);
    c.SetCampo("SITUACAO", "I");
    c.SetCampo("VALORAPRESENTADO", Variant(0.0));
    c.SetCampo("CODRESPONSAVEL", pastor_);
    c.SetCampo("NOMERESPONSAVEL", "PASTOR JOAO");
  }

  // Stores one gift through IncluiLinha and answers the line's key. No key is set here, so
  // IncluiLinha draws it; the card records then carry it as their document. `novo` is true for the
  // first line of a contribution only, because that call stores the header too. A `membro` of 0
  // leaves CODMEMBRO unset, which makes it a gift of nobody identified.
  std::int64_t Linha(TContribuicao& c, bool novo, std::int64_t tipo, std::int64_t membro, const char* valor,
                     int forma = TcontribuicaoMembro::kDinheiro, const char* parcelas = "1") {
    TcontribuicaoMembro l;
    l.SetCampo("CODTIPOOFERTA", tipo);
    if (membro > 0) l.SetCampo("CODMEMBRO", membro);
    l.SetCampo("VALORCONTRIBUICAO", Variant(std::stod(valor)));
    l.SetCampo("FORMAPAGAMENTO", forma);
    std::optional<contribuicao::DadosCartao> cartao;
    // Card data goes along only with a card gift. Movement and due date are the same day, so the
    // first instalment is expected on 2026-12-20 itself.
    if (forma == TcontribuicaoMembro::kCartao)
      cartao = contribuicao::DadosCartao{adm_, DateTime(Date(2026, 12, 20), Time()),
                                         DateTime(Date(2026, 12, 20), Time()), "AUT123", parcelas};
    contribuicao::IncluiLinha(c, novo, l, cartao);
    return l.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // The database formats the amount with two decimals, so a stored 170.1 reads "170.10" and can be
  // compared as text.
  std::string Apurado(std::int64_t c) {
    return Valor("SELECT to_char(con_vl_apurado, 'FM9999990.00') FROM contribuicao WHERE con_cd_contribuicao = " +
                 std::to_string(c));
  }

  // The three lines of the worked example: 100.00 cash by a member, 50.00 by card in 2 of nobody
  // identified, 20.10 of offering by a member.
  struct Exemplo {
    std::int64_t codigo = 0, dinheiro = 0, cartao = 0, oferta = 0;
  };
  // Checks the found amount after each line: 100.00, then 100.00 + 50.00 = 150.00, then 150.00 +
  // 20.10 = 170.10. The card gift counts in full at once, although it is split into two
  // instalments. The checks do not stop the function, so the keys are answered even when an amount
  // is off.
  Exemplo TresLinhas(const std::string& descricao = "CULTO DE DOMINGO") {
    TContribuicao c;
    Cabecalho(c, descricao);
    Exemplo ex;
    // Cabecalho has already drawn the key, so it can be read before the contribution is in the
    // table.
    ex.codigo = c.GetCampo("CODIGO").AsInt64();
    ex.dinheiro = Linha(c, true, dizimo_, maria_, "100.00");
    EXPECT_EQ(Apurado(ex.codigo), "100.00");
    ex.cartao = Linha(c, false, dizimo_, 0, "50.00", TcontribuicaoMembro::kCartao, "2");
    EXPECT_EQ(Apurado(ex.codigo), "150.00");
    ex.oferta = Linha(c, false, oferta_, maria_, "20.10");
    EXPECT_EQ(Apurado(ex.codigo), "170.10");
    return ex;
  }

  // One text for the contribution's movements that are not reversed, in key order, each as
  // description=amount/type/account/chart entry/cost centre. Without such a movement string_agg
  // gives NULL, which the tests expect to read as "".
  std::string Movimentos(std::int64_t contribuicao) {
    return Valor("SELECT string_agg(com_ds_conta_movimento || '=' || to_char(com_vl_conta_movimento, 'FM9999990.00') "
                 "|| '/' || com_fl_tipo || '/' || com_cd_conta || '/' || com_cd_plano_contas || '/' || "
                 "com_cd_centro_custo, ';' ORDER BY com_cd_conta_movimento) FROM conta_movimento WHERE "
                 "com_fl_doc_origem = 'R' AND com_fl_estornado = 'N' AND com_cd_doc_origem = " +
                 std::to_string(contribuicao));
  }

  Financeiro fin_;
  std::int64_t dizimo_ = 0, oferta_ = 0, adm_ = 0, pastor_ = 0, maria_ = 0;
};

// TresLinhas has already checked the found amount step by step; this test goes on to the stored
// header, the card records and the totals worked out from a fresh read.
TEST_F(ContribuicaoTest, LinesAreStoredOneByOneWithTheFoundAmountAndCardGiftsWithTheirInstalments) {
  const auto ex = TresLinhas();
  const std::string c = std::to_string(ex.codigo);
  // Cabecalho set the state to "I", so the "A" found here shows the change made on insert.
  EXPECT_EQ(Valor("SELECT con_fl_situacao || con_fl_impresso FROM contribuicao WHERE con_cd_contribuicao = " + c), "AN")
      << "stored in progress, unprinted";
  EXPECT_EQ(Valor("SELECT con_cd_codigo_externo FROM contribuicao WHERE con_cd_contribuicao = " + c), "1");
  // 50.00 in 2 gives 25.00 each. The second falls 30 days after the first: 11 days to the end of
  // December and 19 into January.
  EXPECT_EQ(Valor("SELECT string_agg(to_char(car_vl_valor, 'FM990.00') || '@' || car_dt_bompara, ',' ORDER BY "
                  "car_cd_parcela) FROM cartao WHERE car_fl_tipodocumento = '9' AND car_cd_documento = " +
                  std::to_string(ex.cartao)),
            "25.00@2026-12-20,25.00@2027-01-19");

  TContribuicao lida;
  ASSERT_TRUE(lida.Read(c));
  EXPECT_EQ(lida.GetCampo("NOMERESPONSAVEL").AsString(), "PASTOR JOAO");
  ASSERT_EQ(lida.ListaDadosContribuicaoMembro.size(), 3u);
  // Two offering types give three totals, because the DÍZIMO gifts are split into those with a
  // member and those without.
  const auto totais = contribuicao::TotaisTipoOferta(contribuicao::LinhasDe(lida.ListaDadosContribuicaoMembro));
  // Has to stop the test when the size is wrong, since the loop and the lines after it index into
  // the totals.
  ASSERT_EQ(totais.size(), 3u);
  const std::pair<const char*, const char*> esperados[] = {
      {"DÍZIMO", "100.00"}, {"DÍZIMO - NÃO IDENTIFICADO", "50.00"}, {"OFERTA", "20.10"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(totais[i].descricao, esperados[i].first);
    EXPECT_EQ(totais[i].valor, Reais(esperados[i].second)) << esperados[i].first;
  }
  // The suffix belongs to the key alone; the type's own description stays plain. This total is
  // worth 50.00 but has no cash, as its one gift was paid by card.
  EXPECT_EQ(totais[1].descricaoFinanceiro, "DÍZIMO");
  EXPECT_EQ(totais[1].dinheiro, Currency()) << "the card part";
  EXPECT_EQ(contribuicao::ValorApurado(contribuicao::LinhasDe(lida.ListaDadosContribuicaoMembro)), Reais("170.10"));
}

TEST_F(ContribuicaoTest, ACardInThreeDueEveryThirtyDaysAndTheLineAndHeaderChecks) {
  TContribuicao c;
  Cabecalho(c);
  // 100.00 does not divide by 3: two instalments of 33.33 leave 33.34 for the last, so the sum
  // stays 100.00. The due dates go by 30 days and not by calendar month: 20 December, 19 January,
  // 18 February.
  const auto linha = Linha(c, true, oferta_, maria_, "100.00", TcontribuicaoMembro::kCartao, "3");
  EXPECT_EQ(Valor("SELECT string_agg(to_char(car_vl_valor, 'FM990.00') || '@' || car_dt_bompara || '#' || "
                  "car_cd_parcela || '/' || car_cd_quantidadeparcela, ',' ORDER BY car_cd_parcela) FROM cartao WHERE "
                  "car_fl_tipodocumento = '9' AND car_cd_documento = " + std::to_string(linha)),
            "33.33@2026-12-20#1/3,33.33@2027-01-19#2/3,33.34@2027-02-18#3/3");
  EXPECT_EQ(Valor("SELECT count(DISTINCT car_ds_numerodocumento) || car_ds_numerodocumento FROM cartao WHERE "
                  "car_cd_documento = " + std::to_string(linha) + " GROUP BY car_ds_numerodocumento"),
            "1" + std::to_string(linha));

  // Of the 30 days, 16 reach the end of January and 14 run into February; 10:20 stays as it was.
  const auto bom = contribuicao::BomPara(DateTime(Date(2025, 1, 15), Time(10, 20, 0)), 30);
  EXPECT_EQ(bom, DateTime(Date(2025, 2, 14), Time(10, 20, 0)));
  EXPECT_EQ(contribuicao::QuantidadeParcelas("x"), 1);
  EXPECT_EQ(contribuicao::QuantidadeParcelas(" 3 "), 3);

  // Each case lacks one thing at most, so a wrong list points at a single rule.
  const struct {
    std::int64_t tipo;
    double valor;
    std::vector<std::string> itens;
  } casos[] = {{oferta_, 0.0, {" - Valor da Contribuição. "}},
               {oferta_, -5.0, {}},
               {0, 10.0, {" - Tipo Oferta. "}}};
  for (const auto& caso : casos) {
    TcontribuicaoMembro l;
    l.SetCampo("CODTIPOOFERTA", caso.tipo);
    l.SetCampo("VALORCONTRIBUICAO", Variant(caso.valor));
    EXPECT_EQ(contribuicao::ChecaLinha(l), caso.itens) << caso.valor;
  }
  // Everything is at its default here: administrator 0, unset dates and empty texts. An empty
  // instalment text is reported by this check, whereas QuantidadeParcelas turns a text that is no
  // number into 1.
  EXPECT_EQ(contribuicao::ChecaCartao({}), (std::vector<std::string>{" - Administradora. ", " - Data Movimento. ",
                                                                       " - Data Vencimento. ", " - Autorizacao. ",
                                                                       " - Quantidade Parcelas. "}));
  TContribuicao semNada;
  EXPECT_EQ(contribuicao::ChecaCabecalho(semNada),
            (std::vector<std::string>{" - Código do Responsável. ", " - Nome do Responsável. ", " - Descrição. "}));
  // The heading ends in \r\n while the items are parted by \n alone, with nothing after the last
  // one. Each item keeps its trailing blank.
  EXPECT_EQ(contribuicao::TextoChecagem({" - Tipo Oferta. ", " - Valor da Contribuição. "}),
            "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r\n - Tipo Oferta. \n - Valor da "
            "Contribuição. ");
}

TEST_F(ContribuicaoTest, FinalisingPostsTheCashOfEachTotalOnceAndAReversalReopensIt) {
  // 50 characters of description: the movement's text is cut at the column's 60 characters.
  const std::string descricao = "CULTO DE DOMINGO DA FAMILIA E SANTA CEIA DE NATAL.";
  // The expected texts below rest on this length: "REC," takes 4 characters, the description 50
  // and " - " 3, which makes 57 and leaves 3 of the 60 for the total's name, "DÍZ" and "OFE". The
  // text is plain ASCII, so size() counts characters as well as bytes.
  ASSERT_EQ(descricao.size(), 50u);
  const auto ex = TresLinhas(descricao);
  const std::string c = std::to_string(ex.codigo);
  {
    // The counter has a scope of its own, so it is gone before the queries that follow.
    ContaLotes gw;
    contribuicao::Finaliza(ex.codigo);
    EXPECT_EQ(gw.lotes, 1) << "movements and state in one request";
    // back() needs at least one element, so an empty list has to end the test here.
    ASSERT_FALSE(gw.escritas.empty());
    EXPECT_NE(gw.escritas.back().find("UPDATE contribuicao"), std::string::npos) << "the state comes last";
  }
  // Both offering types were created with the same finance settings, so one ending serves both
  // movements: a credit, then account, chart entry and cost centre.
  const std::string f = "/C/" + std::to_string(fin_.conta) + "/" + std::to_string(fin_.plano) + "/" +
                        std::to_string(fin_.centro);
  // The card-only total posts nothing now: its money comes when finance receives the cards.
  EXPECT_EQ(Movimentos(ex.codigo), "REC," + descricao + " - DÍZ=100.00" + f + ";REC," + descricao + " - OFE=20.10" + f);
  // length counts characters in PostgreSQL. With its accent the "DÍZ" text is 60 characters but 61
  // bytes in UTF-8, so the cut has to go by characters.
  EXPECT_EQ(Valor("SELECT max(length(com_ds_conta_movimento)) FROM conta_movimento WHERE com_cd_doc_origem = " + c +
                  " AND com_fl_doc_origem = 'R'"),
            "60");
  EXPECT_EQ(Valor("SELECT con_fl_situacao FROM contribuicao WHERE con_cd_contribuicao = " + c), "F");

  try {
    contribuicao::Finaliza(ex.codigo);
    // Reached only when the second call raises nothing; without it a contribution finalised twice
    // would pass unnoticed.
    ADD_FAILURE() << "finalised twice";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), contribuicao::kJaFinalizada);
    EXPECT_TRUE(e.EhRecusa()) << "the window shows it as a warning";
  }
  // A stale workstation that skips the check meets the server's guard: the whole batch goes.
  dao_->AbreTransacaoWeb();
  dao_->SQLOpenExecute("INSERT INTO conta_movimento (com_cd_empresa, com_cd_conta, com_fl_tipo, com_vl_conta_movimento, "
                       "com_fl_doc_origem, com_cd_doc_origem, com_ds_conta_movimento, com_fl_estornado) VALUES (" +
                           std::to_string(empresa_) + ", " + std::to_string(fin_.conta) + ", 'C', 1, 'R', " + c +
                           ", 'DUPLICADO', 'N')",
                       true, nullptr, "Teste");
  // This is the statement the server refuses, as the state is already "F". The insert queued
  // before it has to vanish along with it, which the count of 0 for 'DUPLICADO' shows.
  dao_->SQLOpenExecute("UPDATE contribuicao SET con_fl_situacao = 'F' WHERE con_cd_contribuicao = " + c, true, nullptr,
                       "Teste");
  EXPECT_FALSE(Comite());
  EXPECT_NE(mensagens_.find("Contribuição já finalizada"), std::string::npos) << mensagens_;
  // The refusal was expected and has been checked, so it is dropped before the reversal starts.
  mensagens_.clear();
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_ds_conta_movimento = 'DUPLICADO'"), "0");

  // Reversing one movement in finance reverses the contribution's movements and reopens it.
  const auto mov = Valor("SELECT min(com_cd_conta_movimento) FROM conta_movimento WHERE com_fl_doc_origem = 'R' AND "
                         "com_cd_doc_origem = " + c);
  // Only the movement with the lowest key is named, yet Movimentos has to come back empty below,
  // so its companion must have been reversed too.
  qv::finance::TEstorno::ContaMovimento(std::stoll(mov));
  // This "A" is the value in the reopening entry that RegistraClassesIgreja hands to finance for
  // kind "R".
  EXPECT_EQ(Valor("SELECT con_fl_situacao FROM contribuicao WHERE con_cd_contribuicao = " + c), "A");
  EXPECT_EQ(Movimentos(ex.codigo), "");
  contribuicao::Finaliza(ex.codigo);
  // The filter on com_fl_estornado leaves reversed movements out, so the 2 stands for the new pair
  // alone.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_fl_doc_origem = 'R' AND com_fl_estornado = 'N' AND "
                  "com_cd_doc_origem = " + c),
            "2")
      << "finalised anew";
}

TEST_F(ContribuicaoTest, TwoWorkstationsFinalisingAtOnceCreditTheAccountOnce) {
  const auto ex = TresLinhas();
  // Atomic because both workstations may count at the same moment. The increment comes after
  // Finaliza, so one that is refused leaves by its exception and is not counted.
  std::atomic<int> finalizadas{0};
  qv::core::teste::DuasEstacoes(1, [&] {
    contribuicao::Finaliza(ex.codigo);
    ++finalizadas;
  });
  EXPECT_EQ(finalizadas, 1);
  mensagens_.clear();
  // One finalising posts two movements, the cash of DÍZIMO and of OFERTA; the card-only total
  // posts none. Four would mean that both workstations got through.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_fl_doc_origem = 'R' AND com_cd_doc_origem = " +
                  std::to_string(ex.codigo)),
            "2");
}

TEST_F(ContribuicaoTest, AnOfferingTypeWithoutItsFinancialSettingsStopsFinalisingAndWritesNothing) {
  const auto ex = TresLinhas();
  // Only OFERTA loses its cost centre. DÍZIMO stays complete and comes first in the order of the
  // totals, so the empty list of movements below shows that the settings are checked before
  // anything is posted.
  Executa({"UPDATE tipo_oferta SET tip_cd_centro_custo = 0 WHERE tip_cd_tipo_oferta = " + std::to_string(oferta_)});
  try {
    contribuicao::Finaliza(ex.codigo);
    ADD_FAILURE() << "finalised without a cost centre";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Tipo de Oferta: \"OFERTA\", com dados financeiros incompletos. Favor verificar!");
    EXPECT_TRUE(e.EhRecusa()) << "the window shows it as a warning";
  }
  EXPECT_EQ(Movimentos(ex.codigo), "");
  EXPECT_EQ(Valor("SELECT con_fl_situacao FROM contribuicao WHERE con_cd_contribuicao = " + std::to_string(ex.codigo)),
            "A");
}

TEST_F(ContribuicaoTest, DeletingALineTakesItsOpenCardsAndAReceivedCardKeepsEverything) {
  const auto ex = TresLinhas();
  const std::string c = std::to_string(ex.codigo);
  // Conta is given table and condition as one text, so this piece serves for the counts before and
  // after the delete.
  const std::string cartoes = "cartao WHERE car_fl_tipodocumento = '9' AND car_cd_documento = " + std::to_string(ex.cartao);
  // One instalment received: the line and its cards stay.
  Executa({"UPDATE cartao SET car_fl_status = 'R' WHERE car_cd_parcela = 1 AND car_fl_tipodocumento = '9' AND "
           "car_cd_documento = " + std::to_string(ex.cartao)});
  // One received instalment out of two is enough to refuse the delete of the line and of the whole
  // contribution. The counts that follow make sure neither attempt took part of it: two cards,
  // three lines and 170.10 remain.
  EXPECT_ANY_THROW(contribuicao::ExcluiLinha(ex.cartao));
  EXPECT_ANY_THROW(contribuicao::Exclui(ex.codigo));
  EXPECT_EQ(Conta(cartoes), 2);
  EXPECT_EQ(Conta("contribuicao_membro WHERE com_cd_contribuicao = " + c), 3);
  EXPECT_EQ(Apurado(ex.codigo), "170.10");

  // Both instalments are open again, which is the condition for the delete that follows.
  Executa({"UPDATE cartao SET car_fl_status = 'A' WHERE car_fl_tipodocumento = '9' AND car_cd_documento = " +
           std::to_string(ex.cartao)});
  contribuicao::ExcluiLinha(ex.cartao);
  EXPECT_EQ(Conta(cartoes), 0);
  EXPECT_EQ(Conta("contribuicao_membro WHERE com_cd_contribuicao = " + c), 2);
  // 170.10 less the card gift of 50.00.
  EXPECT_EQ(Apurado(ex.codigo), "120.10") << "brought up to date in the delete's batch";

  // A finalised contribution stays whole; an open one goes with its lines.
  contribuicao::Finaliza(ex.codigo);
  EXPECT_ANY_THROW(contribuicao::Exclui(ex.codigo));
  EXPECT_ANY_THROW(contribuicao::ExcluiLinha(ex.oferta));
  EXPECT_EQ(Conta("contribuicao WHERE con_cd_contribuicao = " + c), 1);
  // The first contribution is finalised by now, so the delete that succeeds needs another one,
  // left in progress.
  const auto outra = TresLinhas("OUTRO CULTO");
  contribuicao::Exclui(outra.codigo);
  EXPECT_EQ(Conta("contribuicao WHERE con_cd_contribuicao = " + std::to_string(outra.codigo)), 0);
  EXPECT_EQ(Conta("contribuicao_membro WHERE com_cd_contribuicao = " + std::to_string(outra.codigo)), 0);
  // Card records point to the line by kind and document, not to the contribution, so they are
  // counted by the line's key.
  EXPECT_EQ(Conta("cartao WHERE car_fl_tipodocumento = '9' AND car_cd_documento = " + std::to_string(outra.cartao)), 0);
  // The refusals above were provoked on purpose, so the messages they may have left are dropped.
  mensagens_.clear();
}

TEST_F(ContribuicaoTest, TheListsReceiptsAndThePrintedMark) {
  const auto ex = TresLinhas();
  // The two rows sit on either side of the range's lower edge: 16 days back has to stay out, 15
  // days back has to come in. They need no lines, since this search shows headers.
  Executa({"INSERT INTO contribuicao (con_cd_empresa, con_cd_responsavel, con_ds_descricao, con_fl_situacao, "
           "con_dt_contribuicao, con_vl_apresentado) VALUES (" + std::to_string(empresa_) + ", " + std::to_string(pastor_) +
               ", 'ANTIGA', 'F', current_date - 16, 0), (" + std::to_string(empresa_) + ", " + std::to_string(pastor_) +
               ", 'QUINZE DIAS', 'F', current_date - 15, 0)"});
  // Each call builds its own query, so no filter carries over from an earlier search, and each is
  // held to the test's company. The answer lists description/state in the order the rows come. The
  // field is spelt SITTUACAO in this list but SITUACAO in the printed report and in the record.
  auto pesquisa = [&](const std::function<void(qv::reports::TConsulta&)>& filtros) {
    qv::reports::TConsulta q;
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(empresa_));
    filtros(q);
    qv::data::DataSet ds;
    q.PesquisaContribuicao(ds);
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next())
      r += (r.empty() ? "" : ",") + ds.FieldByName("DESCRICAO").AsString() + "/" + ds.FieldByName("SITTUACAO").AsString();
    return r;
  };
  // Running from 00:00:00 to 23:59:59 takes in both edge days whole.
  const DateTime de(Date::Hoje().AddDias(-15), Time(0, 0, 0)), ate(Date::Hoje(), Time(23, 59, 59));
  EXPECT_EQ(pesquisa([&](auto& q) {
              q.SetFiltroView("DATACONTRIBUICAO", qv::core::ftDateTime, qv::core::tcBetween, Variant(de), Variant(ate));
            }),
            "QUINZE DIAS/F,CULTO DE DOMINGO/A")
      << "today - 15 to today, every state";
  EXPECT_EQ(pesquisa([&](auto& q) {
              q.SetFiltroView("SITTUACAO", qv::core::ftString, qv::core::tcIgual, Variant("A"));
              // The lower-case word has to find "CULTO DE DOMINGO", so the search must match
              // inside the text and ignore case.
              q.SetFiltroView("DESCRICAO", qv::core::ftString, qv::core::tcLike, Variant("domingo"));
            }),
            "CULTO DE DOMINGO/A");

  qv::reports::TConsulta imp;
  imp.SetFiltroView("CODIGO", qv::core::ftInteger, qv::core::tcIgual, Variant(ex.codigo));
  qv::data::DataSet rel;
  ASSERT_TRUE(imp.ImprimirContribuicao(rel, true));
  // The gift without a member must not drop out of the report. It comes second, as it was stored,
  // with the fixed name and member number 0.
  EXPECT_EQ(rel.RecordCount(), 3);
  rel.First();
  EXPECT_EQ(rel.FieldByName("NOMEMEMBRO").AsString(), "MARIA");
  // The report carries the state's text, where the list above gave the bare code "A".
  EXPECT_EQ(rel.FieldByName("SITUACAO").AsString(), "Em Andamento");
  rel.Next();
  EXPECT_EQ(rel.FieldByName("NOMEMEMBRO").AsString(), "NÃO IDENTIFICADO");
  EXPECT_EQ(rel.FieldByName("CODEXMEMBRO").AsInteger(), 0);

  EXPECT_EQ(contribuicao::DescricaoRecibo("OFERTA", TcontribuicaoMembro::kCartao),
            "RECEBIMENTO REFERENTE A OFERTA FORMA DE PAGAMENTO: CARTÃO");
  EXPECT_EQ(contribuicao::DescricaoRecibo("DÍZIMO", TcontribuicaoMembro::kDinheiro),
            "RECEBIMENTO REFERENTE A DÍZIMO FORMA DE PAGAMENTO: DINHEIRO");

  contribuicao::MarcaImpresso(ex.codigo);
  EXPECT_EQ(Valor("SELECT con_fl_impresso FROM contribuicao WHERE con_cd_contribuicao = " + std::to_string(ex.codigo)),
            "S");
}

}  // namespace
}  // namespace qv::igreja::teste
