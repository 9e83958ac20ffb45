// Load lists and delivery routes against the local application server and PostgreSQL. The
// expected lines, totals and description follow the load-list rules: one line per product, in the
// order the products are first met, summing the quantity, net value and weight of the orders'
// lines that are not cancelled; the description is " Romaneio Ref. Pedido(s): " and the numbers.
#include "fleet/records/Romaneio.h"

#include "fleet/records/Rota.h"
#include "fleet/records/tests/RomaneioTeste.h"
#include "platform/http/HttpClient.h"
#include "reports/Consulta.h"

namespace qv::frota::teste {
namespace {

using qv::data::DataSet;

using RomaneioTest = RomaneioDb<FrotaDbTest>;

// The merge is worked on P1: 2 units at 20.00 in order 101 and 3 at 30.00 in order 102 become one
// line of 5.000 and 50.00. With P2's 5.00 the list totals 55.00.
TEST_F(RomaneioTest, OrdersBecomeOneLinePerProductAndRemovingAnOrderTakesItsLinesOff) {
  DoisPedidos();
  EXPECT_EQ(romaneio::TextoCodigos({12, 15}), "('12', '15')");
  const auto k = Faz({o101_, o102_}, "101, 102");
  ASSERT_GT(k, 0);
  const auto rota = std::to_string(rota1_);
  EXPECT_EQ(Cabecalho(k), "1| Romaneio Ref. Pedido(s): 101, 102|55.00|3.000|A|" + rota)
      << "the company's first list is number 1; the route is the first order's";
  EXPECT_EQ(Linhas(k), "1:9001 5.000 50.00 2.500; 2:9002 1.000 5.00 0.500") << "the cancelled P3 is left out";
  EXPECT_EQ(Conta("romaneio_pedido WHERE rop_cd_romaneio = " + std::to_string(k)), 2);
  const auto chaveP1 = Valor("SELECT roi_cd_romaneioitem FROM romaneio_item WHERE roi_cd_controle = 1 AND "
                             "roi_cd_romaneio = " + std::to_string(k));

  // The record and its two data sets travel together: Le fills them, RemovePedidos changes them in
  // memory and Grava writes them.
  TRomaneio r;
  DataSet itens, ped;
  romaneio::Le(r, k, itens, ped);
  EXPECT_EQ(r.ListItem.size(), 2u);
  EXPECT_EQ(r.PedidoRomaneio.size(), 2u);
  // The accepted removal below goes on with the same r, itens and ped, so this refusal has to
  // leave them as they were read.
  EXPECT_EQ(Erro([&] { romaneio::RemovePedidos(r, itens, ped, {o101_, o102_}, ""); }),
            "Não é permitido remover todos os pedidos do romaneio selecionado. Para remover todos basta excluir o "
            "romaneio selecionado!");
  // The last argument names the orders that stay, and the new description is made from it.
  romaneio::RemovePedidos(r, itens, ped, {o102_}, "101");
  // The last argument is false for a list already stored; Faz passes true for a new one.
  romaneio::Grava(r, itens, ped, false);
  // Order 102 takes off only its live line: 55.00 - 30.00 = 25.00 and 3.000 - 1.500 = 1.500.
  // Subtracting the cancelled 40.00 as well would push the total below zero.
  EXPECT_EQ(Cabecalho(k), "1| Romaneio Ref. Pedido(s): 101|25.00|1.500|A|" + rota);
  EXPECT_EQ(Linhas(k), "1:9001 2.000 20.00 1.000; 2:9002 1.000 5.00 0.500")
      << "the cancelled P3 of 102 is not subtracted";
  EXPECT_EQ(Valor("SELECT roi_cd_romaneioitem FROM romaneio_item WHERE roi_cd_controle = 1 AND roi_cd_romaneio = " +
                  std::to_string(k)),
            chaveP1)
      << "an edited line keeps its key";
  // The aggregate shows every order still tied to the list, so a leftover row for 102 would appear
  // after a comma.
  EXPECT_EQ(Valor("SELECT string_agg(rop_cd_pedido::text, ',') FROM romaneio_pedido WHERE rop_cd_romaneio = " +
                  std::to_string(k)),
            std::to_string(o101_));
}

TEST_F(RomaneioTest, TheDescriptionIsCutAt60AndOrdersOfTwoRoutesAreRefused) {
  EXPECT_EQ(romaneio::Descricao("101, 102"), " Romaneio Ref. Pedido(s): 101, 102");
  // The fixed text takes 26 characters and the eight numbers 46, 72 in all. The cut at 60 leaves
  // room for 34, which ends exactly after 1006.
  const auto longa = romaneio::Descricao("1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008");
  EXPECT_EQ(longa.size(), 60u);
  EXPECT_EQ(longa, std::string(" Romaneio Ref. Pedido(s): 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008").substr(0, 60));

  // Each order has one valid line of the same product, so the route is the only thing that sets
  // them apart.
  const auto a = Pedido(201, rota1_);
  Linha(a, 1, p1_, 1, 1, 1);
  const auto b = Pedido(202, rota2_);
  Linha(b, 1, p1_, 1, 1, 1);
  TRomaneio r;
  DataSet itens, ped;
  // The mix of routes is refused while the list is being assembled, before Grava is reached.
  EXPECT_EQ(Erro([&] { romaneio::Monta(r, itens, ped, {a, b}, "201, 202"); }),
            "Só é permitido selecionar pedidos da mesma rota.");
}

TEST_F(RomaneioTest, NumbersFollowTheHighestAndTwoWorkstationsGetTwoNumbers) {
  const std::string e = std::to_string(empresa_);
  // Lists written before, numbered 2, 5 and 7: the next is 8, gaps below are not filled.
  for (int n : {2, 5, 7})
    Executa({"INSERT INTO romaneio (rom_cd_empresa, rom_cd_numeroromaneio, rom_dt_emissao, rom_ds_descricao, "
             "rom_vl_valortotal, rom_fl_status, rom_cd_rota, rom_vl_pesototal) VALUES (" + e + ", " +
             std::to_string(n) + ", now(), 'ANTIGO', 0, 'A', " + std::to_string(rota1_) + ", 0)"});
  // Each workstation needs its own order, because an order can be on one list only.
  const auto a = Pedido(301, rota1_);
  Linha(a, 1, p1_, 1, 1, 1);
  const auto b = Pedido(302, rota1_);
  Linha(b, 1, p2_, 1, 1, 1);
  // Two workstations assemble their lists before either saves.
  TRomaneio ra, rb;
  DataSet ia, pa, ib, pb;
  // Both lists are assembled while 7 is still the highest number. A number fixed at this point
  // would be 8 for both; the saves below must give 8 and then 9.
  romaneio::Monta(ra, ia, pa, {a}, "301");
  romaneio::Monta(rb, ib, pb, {b}, "302");
  // Each list, its key drawn by the server and its rows binding it, in one request.
  const auto antes = qv::platform::httpTrafego();
  // The traffic counter keeps running, so the difference around the save is what this save alone
  // sent.
  const auto ka = romaneio::Grava(ra, ia, pa, true);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  const auto kb = romaneio::Grava(rb, ib, pb, true);
  ASSERT_GT(ka, 0);
  EXPECT_EQ(Valor("SELECT rom_cd_numeroromaneio FROM romaneio WHERE rom_cd_romaneio = " + std::to_string(ka)), "8");
  EXPECT_EQ(Valor("SELECT rom_cd_numeroromaneio FROM romaneio WHERE rom_cd_romaneio = " + std::to_string(kb)), "9");

  // Another company numbers its own lists from 1 and sees none of these rows.
  OutraEmpresa();
  // The switch lasts as long as this object is held, which is why it is kept in a variable and
  // reset by hand further down.
  auto troca = TrocaEmpresa(empresa_ + 1);
  EXPECT_EQ(TRomaneio::GetNumeroRomaneio(), 1);
  // These counts carry no company condition, so zero means the session cannot see the first
  // company's rows at all.
  for (const char* t : {"romaneio", "romaneio_item", "romaneio_pedido", "pesquisaromaneio",
                        "pesquisaremovepedidoromaneio", "impressaoromaneioconferencia", "pesquisapedidoromaneio"})
    EXPECT_EQ(Conta(t), 0) << t;
  EXPECT_EQ(Conta("rota WHERE rot_cd_empresa = " + e), 0);
  // The answer is not checked here, since a delete that reaches no row can still succeed. What
  // counts is whether the line is there afterwards.
  Aceita("DELETE FROM romaneio_item WHERE roi_cd_romaneio = " + std::to_string(ka));
  // The session must return to the first company before counting; under the other one the count
  // would be zero whatever the delete had done.
  troca.reset();
  EXPECT_EQ(Conta("romaneio_item WHERE roi_cd_romaneio = " + std::to_string(ka)), 1);
}

TEST_F(RomaneioTest, AnOrderOnAListIsNotOfferedAgainAndCannotJoinASecondList) {
  DoisPedidos();
  // Order 103 is of document type 2 and order 104 has status C, one case for each of the filters
  // below.
  const auto nfce = Pedido(103, rota1_, 2);
  Pedido(104, rota1_, 0, "C");
  auto numeros = [&](bool comNfce) {
    // A new query object for each call keeps the filters of one call from adding up with those of
    // the next.
    qv::reports::TConsulta c;
    DataSet ds;
    c.SetFiltroView("CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, qv::data::Variant(empresa_));
    c.SetFiltroView("STATUS", qv::data::ftString, qv::core::tcIgual, qv::data::Variant("N"));
    // Without this filter order 103 is offered too; with it, documents of type 2 drop out and 101
    // and 102 remain.
    if (!comNfce) c.SetFiltroView("TIPODOCUMENTO", qv::data::ftInteger, qv::core::tcDiferente, qv::data::Variant(2));
    c.pesquisaPedidoRomaneio(ds);
    std::string r;
    // A space follows every number, the last included, so the expected texts end in a space as
    // well.
    for (ds.First(); !ds.Eof(); ds.Next()) r += ds.FieldByName("NUMEROPEDIDO").AsString() + " ";
    return r;
  };
  // Order 104 appears in neither answer, as the status filter asks for N in both.
  EXPECT_EQ(numeros(false), "101 102 ");
  EXPECT_EQ(numeros(true), "101 102 103 ");
  Faz({o101_}, "101");
  EXPECT_EQ(numeros(false), "102 ") << "an order on a list is not offered";
  // A second list naming the same order (a stale pick list) is refused by the server.
  TRomaneio r;
  DataSet itens, ped;
  // Assembling accepts the order already on a list; the refusal comes only when the list is saved.
  // Order 103 is free, so 101 alone causes it.
  romaneio::Monta(r, itens, ped, {o101_, nfce}, "101, 103");
  // The wording is the server's, so any text will do. Erro returns an empty one only if nothing
  // was raised.
  EXPECT_NE(Erro([&] { romaneio::Grava(r, itens, ped, true); }), "");
  EXPECT_EQ(Conta("romaneio_pedido WHERE rop_cd_pedido = " + std::to_string(o101_)), 1);
  // The first list's description names 101 alone, so a match on 103 could only be the header of
  // the refused list.
  EXPECT_EQ(Conta("romaneio WHERE rom_ds_descricao LIKE '%103%'"), 0) << "the batch was rolled back whole";
}

TEST_F(RomaneioTest, ADeliveredListKeepsItsOrdersAndAnOpenOneIsDeletedWithItsRows) {
  DoisPedidos();
  const auto entregue = Faz({o101_}, "101");
  const auto aberto = Faz({o102_}, "102");
  // Marking twice checks that the second call neither raises nor moves the status away from E.
  romaneio::MarcaEntregue(entregue);
  romaneio::MarcaEntregue(entregue);
  EXPECT_EQ(Valor("SELECT rom_fl_status FROM romaneio WHERE rom_cd_romaneio = " + std::to_string(entregue)), "E");
  EXPECT_EQ(Erro([&] { romaneio::Exclui(entregue); }), "Romaneio já entregue. Exclusão não permitida.");
  TRomaneio r;
  DataSet itens, ped;
  // The list is read after it was marked, so r already carries the delivered status that the
  // removal is refused for.
  romaneio::Le(r, entregue, itens, ped);
  // This is the list's only order, so the rule against removing them all would apply too. The
  // message expected shows that the delivered status is tested first.
  EXPECT_EQ(Erro([&] { romaneio::RemovePedidos(r, itens, ped, {o101_}, ""); }),
            "Romaneio já entregue, não é possível remover pedido!");
  // Still editable: the description and the driver.
  r.SetCampo("DESCRICAO", "ENTREGUE NO CENTRO");
  romaneio::Grava(r, itens, ped, false);
  EXPECT_EQ(Valor("SELECT rom_ds_descricao FROM romaneio WHERE rom_cd_romaneio = " + std::to_string(entregue)),
            "ENTREGUE NO CENTRO");

  // Excluding the list must take its lines and its order links with it. The links matter most,
  // since an order that is still linked is not offered for another list.
  romaneio::Exclui(aberto);
  const auto a = std::to_string(aberto);
  EXPECT_EQ(Conta("romaneio WHERE rom_cd_romaneio = " + a), 0);
  EXPECT_EQ(Conta("romaneio_item WHERE roi_cd_romaneio = " + a), 0);
  EXPECT_EQ(Conta("romaneio_pedido WHERE rop_cd_romaneio = " + a), 0);
}

TEST_F(RomaneioTest, TheSearchFiltersAndThePrintoutsQueries) {
  DoisPedidos();
  const auto k = Faz({o101_, o102_}, "101, 102");
  // A second list on the same route gives the filters something to leave out.
  const auto o105 = Pedido(105, rota1_);
  Linha(o105, 1, p2_, 1, 1, 1);
  const auto outro = Faz({o105}, "105");
  // Made at the last second of 01/03 and at the first of the next day.
  Executa({"UPDATE romaneio SET rom_dt_emissao = '2026-03-01 23:59:59' WHERE rom_cd_romaneio = " + std::to_string(k),
           "UPDATE romaneio SET rom_dt_emissao = '2026-03-02 00:00:00' WHERE rom_cd_romaneio = " +
               std::to_string(outro)});
  qv::reports::TConsulta c;
  DataSet ds;
  c.SetFiltroView("CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, qv::data::Variant(empresa_));
  // Both ends of the range are included: the list of 23:59:59 is found and the one made a second
  // later is not.
  c.SetFiltroView("DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween,
                  qv::data::Variant(qv::data::DateTime(qv::data::Date(2026, 3, 1), qv::data::Time(0, 0, 0))),
                  qv::data::Variant(qv::data::DateTime(qv::data::Date(2026, 3, 1), qv::data::Time(23, 59, 59))));
  // The stored text is " Romaneio Ref. Pedido(s): 101, 102", so the match has to ignore case and
  // to find the words in the middle.
  c.SetFiltroView("DESCRICAOROMANEIO", qv::data::ftString, qv::core::tcLike, qv::data::Variant("pedido(s): 101"));
  ASSERT_TRUE(c.pesquisaRomaneio(ds));
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("CODIGOROMANEIO").AsInteger(), k);
  // The status is read by position, counted from 0, so a column added before it in the query would
  // break this line.
  EXPECT_EQ(ds.Fields(8).AsString(), "A");

  // Order 101 gets a note and order 102 stays without one, so that the printouts show both cases.
  Executa({"INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf) "
           "VALUES (" + std::to_string(empresa_) + ", 4321, 1, 55, 1)"});
  // The highest key of the company is the note just inserted, and document type 1 makes the order
  // point to it.
  Executa({"UPDATE pedido SET ped_cd_tipodocumento = 1, ped_cd_coddocumento = (SELECT max(nfe_cd_nfe) FROM nfe WHERE "
           "nfe_cd_empresa = " + std::to_string(empresa_) + ") WHERE ped_cd_pedido = " + std::to_string(o101_)});
  qv::reports::TConsulta imp;
  DataSet linhas;
  imp.SetFiltro("TRomaneio.CODEMPRESA", qv::core::tcIgual, qv::data::Variant(empresa_));
  imp.SetFiltro("TRomaneio.CODIGO", qv::core::tcIgual, qv::data::Variant(k));
  ASSERT_TRUE(imp.ImprimirRomaneio(linhas));
  // There is one row for each product line, 9001 and 9002; the cancelled P3 never reached the
  // list.
  EXPECT_EQ(linhas.RecordCount(), 2);
  EXPECT_EQ(linhas.FieldByName("CLIENTES").AsString(), "CLIENTE ROMANEIO");
  // The references are joined into one text in order number, each with its note's number or "Sem
  // NFE".
  EXPECT_EQ(linhas.FieldByName("PEDIDOREFERENCIA").AsString(), "101(NF-e: 4321), 102(Sem NFE)");
  EXPECT_EQ(linhas.FieldByName("NOMEPRODUTO").AsString(), "PRODUTO UM");

  qv::reports::TConsulta conf;
  DataSet ordens;
  conf.SetFiltroView("CODIGOROMANEIO", qv::data::ftInteger, qv::core::tcIgual, qv::data::Variant(k));
  // This query gives a row for each order, where the other gives one for each product. An order
  // without a note has an empty NF, hence "102/ ".
  ASSERT_TRUE(conf.ImprimirRomaneioConferencia(ordens));
  std::string r;
  for (ordens.First(); !ordens.Eof(); ordens.Next())
    r += ordens.FieldByName("NUMEROPEDIDO").AsString() + "/" + ordens.FieldByName("NF").AsString() + " ";
  EXPECT_EQ(r, "101/4321 102/ ");
}

// A person is tied to a route through the address row, not the person's own row. The inherited
// TearDown deletes those addresses before the routes they name.
class RotaTest : public RomaneioTest {
 protected:
  // The active flag is set after the person is created, so an inactive one differs from the others
  // in that flag alone.
  void PessoaNaRota(const std::string& nome, std::int64_t rota, const char* ativa = "S") {
    const auto p = Pessoa(nome, "pes_fl_cliente");
    Executa({"UPDATE pessoa SET pes_fl_ativo = '" + std::string(ativa) + "' WHERE pes_cd_pessoa = " + p,
             "INSERT INTO pessoa_endereco (end_cd_pessoa, end_cd_rota, end_fl_endereco_principal) VALUES (" + p +
                 ", " + std::to_string(rota) + ", true)"});
  }
};

TEST_F(RotaTest, ARouteNamedByPersonsOrOrdersIsKept) {
  EXPECT_EQ(romaneio::TextoCodigos({}), "()");
  const auto duas = Rota("DUAS PESSOAS");
  PessoaNaRota("ANA", duas);
  PessoaNaRota("BRUNO", duas);
  const auto m2 = rota::MotivoNaoExclusao(duas);
  // Searching backwards from position 0 can match only at the start, so this tests how the message
  // begins.
  EXPECT_EQ(m2.rfind("Existe(m) 2 pessoa(s) com a rota informada.\nCod: ", 0), 0u) << m2;
  EXPECT_NE(m2.find(" - ANA"), std::string::npos);
  EXPECT_NE(m2.find(" - BRUNO"), std::string::npos);
  EXPECT_EQ(m2.find("ETC..."), std::string::npos);
  EXPECT_EQ(m2.substr(m2.rfind('\n')), "\nExclusão não permitida");

  const auto seis = Rota("SEIS PESSOAS");
  for (const char* n : {"P1", "P2", "P3", "P4", "P5"}) PessoaNaRota(n, seis);
  PessoaNaRota("INATIVA", seis, "N");
  // All six persons are counted but only four are listed, and "ETC..." stands for the rest. The
  // two persons above fit, so their message has no such line.
  const auto m6 = rota::MotivoNaoExclusao(seis);
  EXPECT_EQ(m6.rfind("Existe(m) 6 pessoa(s) com a rota informada.", 0), 0u) << "an inactive person counts: " << m6;
  int linhas = 0;
  // Each search starts one character past the last match; starting on the match itself would find
  // it for ever.
  for (auto p = m6.find("\nCod: "); p != std::string::npos; p = m6.find("\nCod: ", p + 1)) ++linhas;
  EXPECT_EQ(linhas, 4);
  EXPECT_NE(m6.find("\nETC...\nExclusão não permitida"), std::string::npos);

  // Orders alone give a message of one line, with their count and no list.
  const auto pedido = Rota("UM PEDIDO");
  Pedido(401, pedido);
  EXPECT_EQ(rota::MotivoNaoExclusao(pedido), "Existe(m) 1 pedido(s) com a rota informada. Exclusão não permitida!");
  // An empty reason means the route may go: no person or order of this test names rota2_.
  EXPECT_EQ(rota::MotivoNaoExclusao(rota2_), "");

  // The server keeps a used route whatever deletes it; a free one goes.
  EXPECT_FALSE(Aceita("DELETE FROM rota WHERE rot_cd_rota = " + std::to_string(pedido)));
  EXPECT_EQ(Conta("rota WHERE rot_cd_rota = " + std::to_string(pedido)), 1);
  TRota livre;
  ASSERT_TRUE(livre.Read(std::to_string(rota2_)));
  EXPECT_TRUE(livre.Apagar());
  EXPECT_EQ(Conta("rota WHERE rot_cd_rota = " + std::to_string(rota2_)), 0);
}

TEST_F(RotaTest, RoutesAreNumberedAndListedPerCompany) {
  // The two routes SetUp creates are the company's first, so their external codes are 1 and 2 in
  // order of creation.
  EXPECT_EQ(Valor("SELECT string_agg(rot_cd_codigoexterno::text, ',' ORDER BY rot_cd_rota) FROM rota WHERE "
                  "rot_cd_empresa = " + std::to_string(empresa_)),
            "1,2");
  // A second company of the same network: its routes are not in this company's list.
  const auto outra = empresa_ + 1;
  // The conflict clause keeps a company row that is already there, so the insert can be repeated.
  Executa({"INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
           std::to_string(outra) + ", 'IRMA', 'IRMA', '11222333000181', " + std::to_string(rede_) +
           ") ON CONFLICT DO NOTHING"});
  {
    // The switch ends with this block, so the search below runs as the first company again.
    auto troca = TrocaEmpresa(outra);
    Rota("DA IRMA");
    EXPECT_EQ(Valor("SELECT rot_cd_codigoexterno FROM rota WHERE rot_ds_rota = 'DA IRMA' AND rot_cd_empresa = " +
                    std::to_string(outra)),
              "1")
        << "each company numbers its own routes";
  }
  TRota busca;
  std::string nomes;
  for (const auto& r : busca.BDToList()) nomes += r->GetCampo("ROTA").AsString() + ";";
  EXPECT_EQ(nomes.find("DA IRMA"), std::string::npos) << nomes;
  // Finding a route of its own shows that the list was not simply empty, which would pass the
  // check above.
  EXPECT_NE(nomes.find("ROTA NORTE"), std::string::npos) << nomes;
}

}  // namespace
}  // namespace qv::frota::teste
