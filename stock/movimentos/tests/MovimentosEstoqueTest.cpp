// Losses, returns and transfers against the local application server: what each save stores, in
// one batch or not at all, the stock and money it moves, and what the server lists back; and the
// NF-e a loss or a count becomes, built by this program, which links no widget library.

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "finance/Financeiro.h"
#include "finance/receber/Lote.h"
#include "platform/text/Texto.h"
#include "stock/LinhaEstoque.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "stock/ContagemEstoque.h"
#include "stock/ControleEstoque.h"
#include "stock/EfeitosOrigensNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "fiscal/nfe/modelo/RespostasMontagem.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"
#include "stock/movimentos/ProdutoDevolucao.h"
#include "stock/movimentos/ProdutoPerda.h"
#include "stock/movimentos/ReciboDevolucao.h"
#include "stock/movimentos/TransferenciaEstoque.h"
#include "stock/tests/EstoqueTeste.h"
#include "platform/text/Numero.h"
#include "stock/OrigensNFeEstoque.h"

namespace qv::estoque::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

// Runs `f` and gives what the user would be told: empty when it finishes, message and detail
// joined by " | " for an AppError, "(mostrado)" for a SilentAbort, otherwise the exception's own
// text. An empty result therefore means nothing was refused.
std::string Mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const qv::core::AppError& e) {
    return e.Mensagem() + (e.Detalhe().empty() ? "" : " | " + e.Detalhe());
  } catch (const qv::core::SilentAbort&) {
    // A SilentAbort carries no text to compare; tests that need the words look in mensagens_.
    return "(mostrado)";
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// Fixture of the tests without windows. Its helpers write rows directly in SQL, mostly for the
// test's own company, and the tests compare what the movement code stores with what the database
// then returns.
class MovimentosEstoqueTest : public EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    qv::finance::RegistraClassesFinanceiro();
  }
  std::string E() const { return std::to_string(empresa_); }

  // A product with an external code, a cost and an NCM; `unidadeTributada` converts by `fator`.
  std::int64_t Produto(int codigo, double custo, const std::string& extra = {}, const std::string& valores = {}) {
    // The NCM table is shared, so a row already left by another test is accepted as it is.
    Owner("INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm, ncm_tx_descricao) VALUES (4901, '00004901', "
          "'NCM 4901') ON CONFLICT DO NOTHING");
    // `extra` adds column names and `valores` their values. Both start with a comma and must agree
    // in number and order, as in ", pro_cd_csosn, pro_cd_cstsaida" with ", 5, 1".
    return std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_custo, "
                            "pro_cd_codigo_externo, pro_cd_ncm, pro_vl_preco, pro_cd_unidademedidasaida, pro_cd_rede" +
                            extra + ") VALUES ('PRODUTO " + std::to_string(codigo) + "', 0, 'N', " +
                            qv::text::NumeroGeral(custo) + ", " + std::to_string(codigo) + ", 4901, 1, 1, " +
                            std::to_string(sessao_->IDRede()) + valores + ") RETURNING pro_cd_produto"));
  }
  // Adds `q` to the stock by a manual entry; a negative `q` takes it out. A `local` of 0 means the
  // principal location.
  void Estoque(std::int64_t produto, double q, std::int64_t local = 0) {
    TControleEstoque::BaixaEstoque(TEstoqueManual{produto, local ? local : principal_, q});
  }
  // Creates an active client with no address. The CNPJ is optional: with the company's own CNPJ,
  // this person is the one the NF-e builders find as recipient.
  std::int64_t Pessoa(const std::string& nome, const std::string& cnpj = {}) {
    const auto p = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_fl_cliente, pes_fl_ativo, "
                                    "pes_cd_codigo_externo, pes_cd_rede) VALUES ('" + nome + "', 'S', 'S', 77, " +
                                    std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
    // The CNPJ lives in a second table keyed by the person, so the person has to be inserted
    // first.
    if (!cnpj.empty())
      Owner("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj) VALUES (" + std::to_string(p) + ", '" + cnpj + "')");
    return p;
  }
  // The marks an NF-e's save writes for the losses or returns it was built from, in its batch.
  static void MarcaNaNota(const NFeOrigem& n, std::int64_t nota) {
    // The note is reduced to its key and operation type, which is enough for the marking; no note
    // is stored.
    qv::nfe::TNFe nfe;
    nfe.SetCampo("CODIGO", qv::core::Variant(nota));
    nfe.SetCampo("TIPOOPERACAO", qv::core::Variant(std::int64_t{1}));
    // Any kind other than a loss is marked as a return, so this helper does not fit the notes of a
    // count.
    const qv::nfe::OrigemNFe origem{
        n.tipo == qv::estoque::TipoNFeMovimento::Perda ? qv::estoque::OrigemNFeProdutoPerda() : qv::estoque::OrigemNFeProdutoDevolucao(), n.origens};
    // The marking runs inside a batch that passes a failure on to the caller, which is how the
    // test of a loss taken twice sees the refusal.
    qv::finance::receber::EmLoteRepassando("TNFe", [&] { qv::nfe::MarcaOrigemNFe(nfe, origem); });
  }
  // The tests share one network and run together, and a repeated run finds the rows of the one
  // before: the company's own CNPJ is the test's own.
  std::string CnpjDoTeste() const {
    // Fills the company's key with nines on the left up to 14 digits: 12345 gives 99999999912345.
    // The min keeps the unsigned subtraction from wrapping if the key were longer than 14.
    const std::string n = std::to_string(empresa_);
    return std::string(14 - std::min<std::size_t>(14, n.size()), '9') + n;
  }
  // A sales order of one item: `quantidade` units for `total`.
  std::int64_t Pedido(std::int64_t produto, double quantidade, const std::string& total, std::int64_t vendedor = 0) {
    // The order number is fixed at 501, so tests find the order by the returned key.
    const auto p = Owner("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_fl_status, ped_fl_statusfinanceiro, "
                         "ped_dt_emissao, ped_cd_vendedor, ped_cd_tipodocumento, ped_cd_tipopedido) VALUES (" + E() +
                         ", 501, 'N', 'R', current_date, " + std::to_string(vendedor) + ", 0, 0) RETURNING ped_cd_pedido");
    // The unit value is stored as 0 and `total` as the net value, so a return's value has to come
    // from total and quantity: 100.00 for 5 makes 20.00 a unit.
    Owner("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, pei_vl_valorunitario, "
          "pei_vl_valorliquido, pei_fl_cancelado) VALUES (" + p + ", 1, " + std::to_string(produto) + ", " +
          qv::text::NumeroGeral(quantidade) + ", 0, " + total + ", 'N')");
    return std::stoll(p);
  }
  // An authorised outbound NF-e of one item.
  std::int64_t NFe(std::int64_t produto, double quantidade, const std::string& total, const std::string& chave) {
    // The environment is written as 2 and the number is fixed at 900; `chave` is what a return
    // later gives as its reference.
    const auto n = Owner("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_tipooperacaonf, nfe_cd_numeronfe, nfe_cd_serie, "
                         "nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_dt_dhemi) VALUES (" + E() +
                         ", 1, 900, 1, 2, '" + chave + "', now()) RETURNING nfe_cd_nfe");
    Owner("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_qt_quantidade, nit_vl_total, "
          "nit_cd_cfop, nit_cd_unidade) VALUES (" + n + ", 1, " + std::to_string(produto) + ", " +
          qv::text::NumeroGeral(quantidade) + ", " + total + ", 1, 1)");
    // The status becomes 'A' after the item exists, so the note is complete by the time it counts
    // as authorised.
    Owner("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + n);
    return std::stoll(n);
  }
  // The returnable items of the company's documents, as the return window receives them.
  std::vector<ItemDevolucao> Itens(const std::string& onde) {
    // `onde` is SQL placed in the WHERE clause. The columns are then read by position, so the
    // SELECT list and the initialiser below have to change together.
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT codproduto, codigoexterno, nomeproduto, quantidadetotalvendida, quantidadedoc, "
                         "coalesce(chaveacesso, ''), codigodocumento, tipodocumento, controledocitem, totalitem, "
                         "coalesce(codpedido, 0) FROM pesquisa_documento_produto_devolucao_001(" + E() + ") WHERE " +
                             onde + " ORDER BY codigodocumento",
                         ds, "Teste");
    // The sixth value, 0, is not a column: it is the quantity to return, which the tests fill in.
    // The item's total is parsed from text into Currency without passing through a double.
    std::vector<ItemDevolucao> r;
    for (ds.First(); !ds.Eof(); ds.Next())
      r.push_back({ds.Fields(0).AsInteger(), ds.Fields(1).AsInteger(), ds.Fields(2).AsString(), ds.Fields(3).AsFloat(),
                   ds.Fields(4).AsFloat(), 0, ds.Fields(5).AsString(), ds.Fields(6).AsInteger(),
                   static_cast<int>(ds.Fields(7).AsInteger()), ds.Fields(8).AsInteger(),
                   *Currency::Parse(ds.Fields(9).AsString()), ds.Fields(10).AsInteger()});
    return r;
  }
  // The logged company of São Paulo, normal regime, as the login leaves it on the connection and as
  // its record reads (the NF-e builder reads both); the loss CFOP 5.927 in the CFOP table.
  void EmpresaDaNota() {
    // The connection's company data set is closed and rebuilt with just the fields the note needs,
    // replacing whatever the login had put there. CODMUNICIPIO is defined but left without a
    // value.
    auto& e = dao_->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    for (const char* c : {"TIPOIMPOSTO", "UF", "CNPJ", "CODIGOEXTERNO", "REMOVEICMSBCPISCOFINS", "CODMUNICIPIO"})
      e.AddFieldDef(c, qv::core::ftString, 20);
    e.CreateDataSet();
    e.Append();
    for (const auto& [campo, valor] : {std::pair{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", "11222333000181"},
                                       {"CODIGOEXTERNO", "1"}, {"REMOVEICMSBCPISCOFINS", "N"}})
      e.FieldByName(campo).SetValue(qv::data::Variant(valor));
    e.Post();
    // If the company's row already exists, its municipality is the one column changed; name and
    // CNPJ stay as they were.
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_cnpj, emp_cd_rede, emp_cd_municipio) "
          "VALUES (" + E() + ", 'ESTOQUE LTDA', '" + CnpjDoTeste() + "', " + std::to_string(sessao_->IDRede()) +
          ", 3550308) ON CONFLICT (emp_cd_empresa) DO UPDATE SET emp_cd_municipio = 3550308");
    Owner("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (370, '5.927', "
          "'BAIXA DE ESTOQUE DECORRENTE DE PERDA, ROUBO OU DETERIORACAO') ON CONFLICT DO NOTHING");
    // The environment is answered with 2 whichever document is asked about.
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
  }
  // A person of the network living in `uf`, in the role `papel`, of external code `codigo`.
  std::int64_t Destinatario(const std::string& nome, std::int64_t codigo, const char* uf, const char* papel) {
    // `papel` is the name of the flag column to set to 'S', such as pes_fl_cliente or
    // pes_fl_fornecedor, so the person gets exactly one of the two roles used here.
    const auto p = Owner("INSERT INTO pessoa (pes_ds_nome, " + std::string(papel) + ", pes_fl_ativo, "
                         "pes_cd_codigo_externo, pes_cd_rede) VALUES ('" + nome + "', 'S', 'S', " +
                         std::to_string(codigo) + ", " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
    // The address is marked as the principal one; its state is what decides between the CFOPs
    // inside and outside the company's state.
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + p + ", 'RUA UM', 1, 'CENTRO', '" + uf + "', true)");
    return std::stoll(p);
  }
  // A count at the principal location of (product, quantity counted, adjustment) lines; its key.
  std::int64_t Contagem(const std::vector<std::tuple<std::int64_t, double, double>>& linhas) {
    // Creates an open count through the record classes. In a line, a positive adjustment means
    // more was counted than the stock held: {2, -8} is 2 counted against 10 in stock.
    TContagemEstoque nova;
    nova.SetCampo("DESCRICAO", "BALANCO");
    nova.SetCampo("CODRESPONSAVEL", std::int64_t{1});
    nova.SetCampo("DATACONTAGEM", Date::Hoje());
    nova.SetCampo("STATUS", "A");
    nova.SetCampo("CODEMPRESA", empresa_);
    nova.SetCampo("CODLOCALESTOQUE", std::to_string(principal_));
    for (auto [p, q, ajuste] : linhas) {
      auto item = std::make_shared<qv::core::TClasseBase>("TContagemEstoqueItem");
      item->SetCampo("CODPRODUTO", p);
      item->SetCampo("QUANTIDADE", q);
      item->SetCampo("QUANTIDADEAJUSTE", ajuste);
      nova.AddItem(item);
    }
    // The key is drawn before the insert, so it is known to the object and can be returned without
    // a query.
    nova.SetCampo("CODIGO", nova.PegaFaixaGenerator(1).front());
    nova.Insere();
    return nova.GetCampo("CODIGO").AsInt64();
  }
  // An account of the company for the credit's money movements.
  std::int64_t Conta() {
    return std::stoll(Owner("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA', 'S', " + E() +
                            ") RETURNING con_cd_conta"));
  }
};

// ---------------------------------------------------------------- losses

TEST_F(MovimentosEstoqueTest, TheLossesOfOneEntryAreStoredTogetherOrNotAtAll) {
  // Three valid losses are stored, then a group with one bad line leaves the table as it was. The
  // rest checks the item messages and the limit on marking.
  const auto p = Produto(1, 2.5);
  const Date hoje = Date::Hoje();
  perdas::Incluir({{p, 1, 2.5, hoje, "QUEBRA"}, {p, 2, 2.5, hoje, "VENCIDO"}, {p, 3, 2.5, hoje, ""}});
  // Number of rows, the distinct NF-e flags and the number of distinct keys: three rows, none with
  // a note, each under its own key.
  EXPECT_EQ(Valor("SELECT count(*) || ':' || string_agg(DISTINCT prp_fl_gerou_nfe, '') || ':' || "
                  "count(DISTINCT prp_cd_produto_perda) FROM produto_perda WHERE prp_cd_empresa = " + E()),
            "3:N:3");
  // The second reason is longer than its column: the server refuses it and the first goes too.
  EXPECT_FALSE(Mensagem([&] {
                 // The refused line is the middle one, so the check covers a line sent before it
                 // and one sent after it. The count of 3 below shows that neither stayed.
                 perdas::Incluir({{p, 1, 2.5, hoje, "A"}, {p, 1, 2.5, hoje, std::string(70, 'X')}, {p, 1, 2.5, hoje, "C"}});
               }).empty());
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_perda WHERE prp_cd_empresa = " + E()), "3");

  // Product, quantity and cost are wrong one at a time, so each message belongs to a single cause;
  // the last case is valid and gives an empty text.
  for (const auto& [perda, esperado] : std::vector<std::pair<Perda, std::string>>{
           {{0, 1, 1}, "Produto não encontrado!"}, {{p, 0, 1}, "Quantidade inválida!"},
           {{p, 1, 0}, "Custo deve ser Maior do que 0!"}, {{p, 1, 1}, ""}})
    EXPECT_EQ(perdas::ValidaItem(perda), esperado);

  // 700 rows, one of them already with an NF-e. Marking stops at 600 marks and skips that row, so
  // the marks cover indexes 0 to 600 except 3, and 601 is the first left out.
  std::vector<perdas::MarcaPerda> lista(700);
  lista[3].gerouNFe = true;
  EXPECT_EQ(perdas::MarcarTodos(lista, 0), 600);
  EXPECT_FALSE(lista[3].marcado);
  EXPECT_TRUE(lista[600].marcado);
  EXPECT_FALSE(lista[601].marcado);
  // A starting count already above the limit comes back unchanged.
  EXPECT_EQ(perdas::MarcarTodos(lista, 651), 651);
}

TEST_F(MovimentosEstoqueTest, ALossOfEveryProductTakesTheWholeFreeStockOfTheCodeRange) {
  // The external codes lie below, at both ends of, inside and above the range 10 to 20. Both ends
  // belong to it, as 10 and 20 are taken and 9 and 21 are not.
  const auto p9 = Produto(9, 1), p10 = Produto(10, 3), p15 = Produto(15, 1), p20 = Produto(20, 4.25),
             p21 = Produto(21, 1), p12 = Produto(12, 1);
  for (const auto p : {p9, p10, p15, p20, p21}) Estoque(p, 5);
  Estoque(p15, -5);                                    // nothing left
  perdas::Incluir({{p10, 2, 3, Date::Hoje(), "ANTES"}}); // a loss without NF-e takes its share
  Estoque(p12, 0);
  // Product 10 has 5 in stock less the 2 already lost, so 3 are free. Product 20 has 5. 12 and 15
  // have none, so two losses are created.
  EXPECT_EQ(perdas::GerarPerdaTodosProdutos(10, 20, Date(2026, 12, 10), "Perda de mercadoria"), 2);
  // The date keeps the earlier loss out of the result. Quantities are the free stock, and costs
  // are those of the products, 3 and 4.25.
  EXPECT_EQ(Valor("SELECT string_agg(p.pro_cd_codigo_externo || ':' || trim_scale(l.prp_vl_quantidade) || ':' || "
                  "trim_scale(l.prp_vl_custo) || ':' || l.prp_ds_motivo, ' ' ORDER BY l.prp_cd_produto_perda) "
                  "FROM produto_perda l JOIN produto p ON p.pro_cd_produto = l.prp_cd_produto WHERE "
                  "l.prp_dt_data_perda = '2026-12-10' AND l.prp_cd_empresa = " + E()),
            "10:3:3:Perda de mercadoria 20:5:4.25:Perda de mercadoria");
  // The loss moved no stock; now nothing in the range is free, so nothing more is stored.
  EXPECT_EQ(Fiscal(p10), 5);
  // The losses just stored count against the free stock, so a second run over the same range finds
  // nothing.
  EXPECT_EQ(perdas::GerarPerdaTodosProdutos(10, 20, Date::Hoje(), "X"), 0);
  // Bounds of 0 and 0 set no range. This call lists the losses that could be made, and 10 and 20
  // are absent because nothing of them is free.
  EXPECT_EQ(perdas::PerdasDoEstoqueDisponivel(0, 0, Date::Hoje(), "X").size(), 2u);  // 9 and 21
}

TEST_F(MovimentosEstoqueTest, ALossTakenByItsNFeCanNoLongerBeChangedDeletedOrTakenAgain) {
  // One unit of the product equals 12 of its tax unit, whose key is 2.
  const auto p = Produto(3, 7.5, ", pro_cd_unidadetributada, pro_vl_quantidadetributada", ", 2, 12");
  perdas::Incluir({{p, 4, 7.5, Date::Hoje(), "QUEBRA"}});
  // The loss has the highest key of the company, as it is the one row the test has stored.
  const auto codigo = std::stoll(Valor("SELECT max(prp_cd_produto_perda) FROM produto_perda WHERE prp_cd_empresa = " + E()));
  const EmpresaNFe empresa{CnpjDoTeste(), "SP", 1};

  // Refusals in order: no loss chosen, then no person with the company's CNPJ. Creating that
  // person is the one change needed for the same call to succeed.
  EXPECT_EQ(Mensagem([&] { MontaNFePerda({}, empresa); }), "Informe Perda para continuar!");
  EXPECT_EQ(Mensagem([&] { MontaNFePerda({codigo}, empresa); }), "Atenção | Empresa não cadastrada como destinatário!");
  const auto propria = Pessoa("A PROPRIA EMPRESA", empresa.cnpj);
  const NFeOrigem n = MontaNFePerda({codigo}, empresa);
  EXPECT_EQ(n.tipo, qv::estoque::TipoNFeMovimento::Perda);
  // The header and the line carry the same CFOP key, 370, which EmpresaDaNota files as 5.927.
  EXPECT_EQ(n.CODCFOP, 370);
  EXPECT_EQ(n.destinatario, propria);
  ASSERT_EQ(n.itens.size(), 1u);
  EXPECT_EQ(n.itens[0].CODCFOP, 370);
  EXPECT_EQ(n.itens[0].QUANTIDADE, 4);
  EXPECT_EQ(n.itens[0].VALORUNITARIO, Currency::FromDouble(7.5));
  EXPECT_EQ(n.itens[0].VALORCUSTO, Currency::FromDouble(7.5));
  // 4 units of 12 tax units each make 48.
  EXPECT_EQ(n.itens[0].QUANTIDADETRIBUTADA, 48);
  EXPECT_EQ(n.itens[0].CODUNIDADETRIBUTADA, 2);
  // A loss comes from no earlier note, so there is nothing to refer to.
  EXPECT_TRUE(n.referencias.empty());

  // The same prepared note can be saved under two keys, as when two notes are prepared from one
  // loss before either is saved.
  auto salva = [&](std::int64_t nfe) { MarcaNaNota(n, nfe); };
  salva(4321);
  // Flag and note key are joined into one text: 'S' and 4321.
  EXPECT_EQ(Valor("SELECT prp_fl_gerou_nfe || prp_cd_nfe FROM produto_perda WHERE prp_cd_produto_perda = " +
                  std::to_string(codigo)),
            "S4321");
  // A second NF-e prepared from the same loss is refused when saved.
  EXPECT_EQ(Mensagem([&] { salva(4322); }), "(mostrado)");
  EXPECT_NE(mensagens_.find("Perda de produto já possui NF-e. A NF-e não foi gravada."), std::string::npos)
      << mensagens_;
  EXPECT_EQ(Valor("SELECT prp_cd_nfe FROM produto_perda WHERE prp_cd_produto_perda = " + std::to_string(codigo)), "4321");
  // Once it has its note, the loss is also refused as a source of a new one, for changing and for
  // deletion; the single row left proves the deletion did nothing.
  EXPECT_EQ(Mensagem([&] { MontaNFePerda({codigo}, empresa); }), "Perda já gerou NF-e.Não é possível gerar NF-e.");
  EXPECT_EQ(Mensagem([&] { perdas::Gravar(codigo, {p, 1, 1, Date::Hoje(), ""}); }),
            "Atenção | Perda já gerou NF-e.\r\nAlteração não permitida.");
  EXPECT_EQ(Mensagem([&] { perdas::Excluir({codigo}); }), "Atenção | Perda já gerou NF-e.Exclusão não permitida.");
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_perda WHERE prp_cd_empresa = " + E()), "1");
  // The note cancelled, denied or deleted: the loss is free for a new one.
  qv::nfe::TNFe cancelada;
  cancelada.SetCampo("CODIGO", qv::core::Variant(std::int64_t{4321}));
  // This flag tells the release that the note came from losses; the note's key then tells which
  // ones.
  cancelada.SetCampo("NFEVIAPRODUTOPERDA", qv::core::Variant("S"));
  LiberaOrigensNFe(cancelada);
  EXPECT_EQ(Valor("SELECT prp_fl_gerou_nfe || prp_cd_nfe FROM produto_perda WHERE prp_cd_produto_perda = " +
                  std::to_string(codigo)),
            "N0");
  // The released loss is accepted again as a source.
  EXPECT_EQ(MontaNFePerda({codigo}, empresa).itens.size(), 1u);
}

// ---------------------------------------------------------------- a count's NF-e

TEST_F(MovimentosEstoqueTest, ACountsNFeTakesItsLinesAtCostWithTheirCfopsAndOneNoteOfEachKind) {
  // 60 was counted above its stock and has a tax unit of 12, 61 was counted below it, and 62 has
  // no exit CFOP.
  const auto acima = Produto(60, 2.5, ", pro_cd_unidadetributada, pro_vl_quantidadetributada, pro_cd_cfopsaida",
                             ", 2, 12, 303");
  const auto abaixo = Produto(61, 4, ", pro_cd_cfopsaida", ", 243");
  const auto semCfop = Produto(62, 1);  // no exit CFOP: in no note
  // The count lists the network's products only.
  Owner("UPDATE produto SET pro_cd_rede = " + std::to_string(sessao_->IDRede()) + " WHERE pro_cd_produto IN (" +
        std::to_string(acima) + ", " + std::to_string(abaixo) + ", " + std::to_string(semCfop) + ")");
  // Counted quantity and adjustment: 3 with +3, 2 with -8 and 1 with +1. The entry note takes the
  // positive adjustments, the exit note the negative ones, the total note the counted quantities.
  const auto c = Contagem({{acima, 3.0, 3.0}, {abaixo, 2.0, -8.0}, {semCfop, 1.0, 1.0}});
  const std::string contagem = std::to_string(c);
  // The two rates at the end are the company's; the first, 1.65, comes back on the line as
  // ALIQUOTAPIS.
  const EmpresaNFe empresa{CnpjDoTeste(), "SP", 1, 1.65, 7.6};
  using T = TipoNFeMovimento;

  // A key of 0 means no count was chosen.
  EXPECT_EQ(Mensagem([&] { MontaNFeContagem(0, T::ContagemEntrada, empresa); }), "Informe um registro para continuar!");
  EXPECT_EQ(Mensagem([&] { MontaNFeContagem(c, T::ContagemEntrada, empresa); }),
            "Atenção | Empresa não cadastrada como destinatário!");
  const auto propria = Pessoa("A PROPRIA EMPRESA", empresa.cnpj);
  // The company already is a client from Pessoa; as a supplier too, it has both roles for the
  // entry and exit notes below.
  Owner("UPDATE pessoa SET pes_fl_fornecedor = 'S' WHERE pes_cd_pessoa = " + std::to_string(propria));

  // The positive adjustments are 3 and 1, but the product without an exit CFOP is left out, so the
  // entry note has one line.
  const NFeOrigem e = MontaNFeContagem(c, T::ContagemEntrada, empresa);
  EXPECT_EQ(e.CODCFOP, 109);
  EXPECT_EQ(e.TIPOOPERACAO, 0);
  EXPECT_EQ(e.destinatario, propria);
  EXPECT_EQ(e.LOCALESTOQUE, principal_);
  ASSERT_EQ(e.itens.size(), 1u);
  EXPECT_EQ(e.itens[0].CODPRODUTO, acima);
  EXPECT_EQ(e.itens[0].CODCFOP, 109);
  EXPECT_EQ(e.itens[0].QUANTIDADE, 3);
  // 3 units times 12 tax units make 36.
  EXPECT_EQ(e.itens[0].QUANTIDADETRIBUTADA, 36);
  EXPECT_EQ(e.itens[0].QUANTIDADEUNITTRIBUTADA, 12);
  EXPECT_EQ(e.itens[0].VALORUNITARIO, Currency::FromDouble(2.5));
  EXPECT_EQ(e.itens[0].VALORCUSTO, Currency::FromDouble(2.5));
  EXPECT_EQ(e.itens[0].ALIQUOTAPIS, 1.65);

  // The exit note takes the product counted below its stock. The adjustment is -8, but the line's
  // quantity is positive: the direction is given by TIPOOPERACAO.
  const NFeOrigem s = MontaNFeContagem(c, T::ContagemSaida, empresa);
  EXPECT_EQ(s.CODCFOP, 376);
  EXPECT_EQ(s.TIPOOPERACAO, -1);
  ASSERT_EQ(s.itens.size(), 1u);
  EXPECT_EQ(s.itens[0].CODPRODUTO, abaixo);
  EXPECT_EQ(s.itens[0].QUANTIDADE, 8);  // counted 2 against a stock of 10

  // The total note takes the two products with a CFOP at what was counted, 3 and 2, whatever the
  // sign of the adjustment.
  NFeOrigem t = MontaNFeContagem(c, T::ContagemTotal, empresa);
  EXPECT_EQ(t.codigoExternoDestinatario, 0);  // the user picks it
  ASSERT_EQ(t.itens.size(), 2u);
  EXPECT_EQ(t.itens[0].QUANTIDADE, 3);
  EXPECT_EQ(t.itens[1].QUANTIDADE, 2);

  // The total exit's CFOPs by the recipient's state: 5.405 -> 6.403 / 5.403, 5.102 -> 6.102 / its own.
  const std::map<std::string, std::int64_t, std::less<>> lista{{"6.403", 40}, {"6.102", 41}, {"5.403", 302}};
  // A code that is not in the list gives 0, which the CFOP choice reads as not available.
  const auto busca = [&](std::string_view codigo) -> std::int64_t {
    const auto i = lista.find(codigo);
    return i == lista.end() ? 0 : i->second;
  };
  // The CFOPs are written into the note itself, so each case works on its own copy of `t`.
  NFeOrigem fora = t;
  AplicaCfopTotalContagem(fora, "SP", "RJ", busca);
  // RJ differs from SP: the first line's 5.405 becomes 6.403, key 40, which the header takes too,
  // and the second line's 5.102 becomes 6.102, key 41.
  EXPECT_EQ(fora.CODCFOP, 40);
  EXPECT_EQ(fora.itens[0].CODCFOP, 40);
  EXPECT_EQ(fora.itens[1].CODCFOP, 41);
  NFeOrigem dentro = t;
  AplicaCfopTotalContagem(dentro, "SP", "SP", busca);
  // Same state: 5.405 becomes 5.403, key 302, and the 5.102 line keeps its own key 243.
  EXPECT_EQ(dentro.itens[0].CODCFOP, 302);
  EXPECT_EQ(dentro.itens[1].CODCFOP, 243);
  // Another state without 6.102 in the list: the item takes the header's.
  NFeOrigem semCodigo = t;
  // This list knows 6.403 alone, so the second line has no 6.102 to take and gets the header's 40
  // instead of 0.
  AplicaCfopTotalContagem(semCodigo, "SP", "RJ", [](std::string_view c) -> std::int64_t { return c == "6.403" ? 40 : 0; });
  EXPECT_EQ(semCodigo.itens[1].CODCFOP, 40);

  // The exit note saved: no second exit or total note, the entry one still.
  qv::nfe::TNFe nota;
  nota.SetCampo("CODIGO", qv::core::Variant(std::int64_t{8801}));
  // Operation type 1 makes it an exit note, and the count is marked on its exit side.
  nota.SetCampo("TIPOOPERACAO", qv::core::Variant(std::int64_t{1}));
  qv::finance::receber::EmLoteRepassando(
      "TNFe", [&] { qv::nfe::MarcaOrigemNFe(nota, {qv::estoque::OrigemNFeContagemEstoque(), {c}}); });
  // The total note is an exit as well, so the one mark blocks both; the entry note has its own
  // mark and is still built.
  EXPECT_EQ(Mensagem([&] { MontaNFeContagem(c, T::ContagemSaida, empresa); }), "Contagem já gerou NF-e tipo saída!");
  EXPECT_EQ(Mensagem([&] { MontaNFeContagem(c, T::ContagemTotal, empresa); }), "Contagem já gerou NF-e tipo saída!");
  EXPECT_EQ(MontaNFeContagem(c, T::ContagemEntrada, empresa).itens.size(), 1u);

  // A count with only positive adjustments has nothing to take out.
  Owner("DELETE FROM contagem_estoque_item WHERE coi_cd_produto = " + std::to_string(abaixo));
  // The exit mark is cleared, so the refusal that follows is about the missing lines and not about
  // a note already made.
  Owner("UPDATE contagem_estoque SET con_cd_nfetiposaida = 0, con_fl_status = 'A' WHERE con_cd_contagem_estoque = " + contagem);
  EXPECT_EQ(Mensagem([&] { MontaNFeContagem(c, T::ContagemSaida, empresa); }),
            "Contagem não apresenta itens para NF-e tipo saída!");
  // A count of status 'G' is refused even for the entry note that was built a moment ago.
  Owner("UPDATE contagem_estoque SET con_fl_status = 'G' WHERE con_cd_contagem_estoque = " + contagem);
  EXPECT_EQ(Mensagem([&] { MontaNFeContagem(c, T::ContagemEntrada, empresa); }), "Contagem já gerou estoque inicial!");
  Owner("UPDATE contagem_estoque SET con_fl_status = 'A' WHERE con_cd_contagem_estoque = " + contagem);
}

// ---------------------------------------------------------------- the note built, with no window

// The answers of a program with no screen that pick the person of external code `escolhido`.
class RespostasComDestinatario : public qv::nfe::TRespostasSemJanela {
 public:
  explicit RespostasComDestinatario(std::int64_t escolhido) : escolhido_(escolhido) {}
  std::int64_t EscolheDestinatario(const std::string& aviso) override {
    // Each question adds a line; a second one would make the exact comparison in the test fail.
    perguntas += aviso + "\n";
    return escolhido_;
  }
  std::string perguntas;

 private:
  std::int64_t escolhido_;
};

// A loss's note, built by this program (which links no widget library): the company itself as
// recipient, the loss CFOP 5.927 on header and item, the items at the product's cost (4 x 4,00, not
// the 7,50 typed on the loss), vProd = vNF = 16,00; nothing asked and nothing written.
TEST_F(MovimentosEstoqueTest, ALossBecomesItsNoteWithNoWindow) {
  EmpresaDaNota();
  // The product costs 4 while the loss below is typed with 7.5; the difference shows which of the
  // two the note uses.
  const auto p = Produto(70, 4);
  perdas::Incluir({{p, 4, 7.5, Date::Hoje(), "QUEBRA"}});
  const auto perda = std::stoll(Valor("SELECT max(prp_cd_produto_perda) FROM produto_perda WHERE prp_cd_empresa = " + E()));
  const EmpresaNFe empresa{CnpjDoTeste(), "SP", 1};
  const auto propria = Pessoa("A PROPRIA EMPRESA", empresa.cnpj);
  // Pessoa writes no address, so the recipient's principal address in the company's state is added
  // here.
  Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
        "end_fl_endereco_principal) VALUES (" + std::to_string(propria) + ", 'RUA DA EMPRESA', 1, 'CENTRO', 'SP', true)");
  // The plain answers suffice, as a loss needs no recipient to be picked. Their notices are
  // printed if the building fails and must be empty if it succeeds.
  qv::nfe::TRespostasSemJanela respostas;
  qv::nfe::TNFeEmMontagem m;
  ASSERT_TRUE(MontaNFeDeMovimento(MontaNFePerda({perda}, empresa), m, respostas)) << respostas.avisos;
  EXPECT_EQ(respostas.avisos, "");
  const auto& d = m.cdsDados;
  EXPECT_EQ(m.origem, OrigemNFeProdutoPerda());
  // The note carries the kind and the keys of its sources, which the save needs later to mark
  // them.
  EXPECT_EQ(m.codigosOrigem, std::vector<std::int64_t>{perda});
  EXPECT_EQ(d.FieldByName("NFEVIAPRODUTOPERDA").AsString(), "S");
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "A PROPRIA EMPRESA");
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), 370);
  ASSERT_EQ(m.cdsItens.RecordCount(), 1);
  m.cdsItens.First();
  EXPECT_EQ(m.cdsItens.FieldByName("CODCFOP").AsInteger(), 370);
  EXPECT_EQ(m.cdsItens.FieldByName("QUANTIDADE").AsFloat(), 4);
  EXPECT_EQ(m.cdsItens.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), "4,00");
  // 4 units at 4.00 make 16.00, and with nothing added to it the note's total is the products'
  // total.
  EXPECT_EQ(m.cdsItens.FieldByName("VALORTOTAL").AsCurrency().Formata(2), "16,00");
  EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2), "16,00");
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "16,00");
  EXPECT_EQ(Valor("SELECT prp_fl_gerou_nfe FROM produto_perda WHERE prp_cd_produto_perda = " + std::to_string(perda)),
            "N")
      << "nothing is written by the building";
}

// A count's total exit goes to the person the caller's answers pick (asked once, with the count
// window's notice), as an exit note, each line at its counted quantity and cost; the CFOPs follow the
// recipient's state (CFOP table: a sale to another state is the 6.xxx of the product's 5.xxx, a
// substituted 5.405 becoming the substitute's 6.403; within the state 5.405 becomes 5.403 and 5.102
// stays), the header taking the first line's.
TEST_F(MovimentosEstoqueTest, ACountsTotalExitGoesToTheRecipientTheAnswersPickWithTheCfopsOfItsState) {
  EmpresaDaNota();
  const auto substituido = Produto(71, 2.5, ", pro_cd_cfopsaida", ", 303");  // 5.405
  const auto normal = Produto(72, 4, ", pro_cd_cfopsaida", ", 243");         // 5.102
  Owner("UPDATE produto SET pro_cd_rede = " + std::to_string(sessao_->IDRede()) + " WHERE pro_cd_produto IN (" +
        std::to_string(substituido) + ", " + std::to_string(normal) + ")");
  const auto c = Contagem({{substituido, 3.0, 3.0}, {normal, 2.0, -8.0}});
  const EmpresaNFe empresa{CnpjDoTeste(), "SP", 1, 1.65, 7.6};
  // Takes the last five digits of the company's key and leaves one free at the end: 123456 gives
  // 234560. The cases add 1 and 2, which keeps the recipients' external codes apart within the
  // shared network.
  const std::int64_t base = empresa_ % 100000 * 10;
  struct Caso {
    const char* uf;
    std::int64_t codigo;
    std::int64_t cfopCabecalho;
    std::int64_t cfopSubstituido, cfopNormal;
  };
  // The keys are those of the CFOP table in the database, not the small list of the previous count
  // test. For RJ the header and the first line take 6403; for SP they take 302.
  for (const Caso& k : {Caso{"RJ", base + 1, 6403, 6403, 394}, Caso{"SP", base + 2, 302, 302, 243}}) {
    SCOPED_TRACE(k.uf);
    Destinatario(std::string("CLIENTE ") + k.uf, k.codigo, k.uf, "pes_fl_cliente");
    RespostasComDestinatario respostas(k.codigo);
    qv::nfe::TNFeEmMontagem m;
    // The origin is built again on each turn. Building a note marks nothing, so the count can be
    // used for both states.
    ASSERT_TRUE(MontaNFeDeMovimento(MontaNFeContagem(c, TipoNFeMovimento::ContagemTotal, empresa), m, respostas))
        << respostas.avisos;
    // The whole text is compared, so it also proves that the recipient was asked for once.
    EXPECT_EQ(respostas.perguntas, "Pesquise o Destinatário\n");
    EXPECT_EQ(respostas.avisos, "");
    const auto& d = m.cdsDados;
    EXPECT_EQ(m.origem, OrigemNFeContagemEstoque());
    EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), std::string("CLIENTE ") + k.uf);
    // The count's origin says -1 for an exit, and the note built from it carries 1.
    EXPECT_EQ(d.FieldByName("TIPOOPERACAO").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), k.cfopCabecalho);
    std::string itens;
    // Joins product, CFOP, quantity and unit value of each line, with the unit value closing the
    // line, so one comparison covers content, order and number of lines.
    for (m.cdsItens.First(); !m.cdsItens.Eof(); m.cdsItens.Next())
      for (const char* f : {"CODPRODUTO", "CODCFOP", "QUANTIDADE", "VALORUNITARIO"})
        itens += m.cdsItens.FieldByName(f).AsString() + (std::string_view(f) == "VALORUNITARIO" ? " | " : " ");
    // The quantities are the counted 3 and 2, not the adjustments 3 and -8, and the unit values
    // are the products' costs.
    EXPECT_EQ(itens, std::to_string(substituido) + " " + std::to_string(k.cfopSubstituido) + " 3 2.5 | " +
                         std::to_string(normal) + " " + std::to_string(k.cfopNormal) + " 2 4 | ");
  }
}

// No person picked (the program's own answers pick none), or one the exit note cannot take (a
// supplier only: an exit note's recipients are clients), and the total exit is refused.
TEST_F(MovimentosEstoqueTest, ATotalExitWithNoValidRecipientPickedIsRefused) {
  EmpresaDaNota();
  const auto p = Produto(73, 4, ", pro_cd_cfopsaida", ", 243");
  Owner("UPDATE produto SET pro_cd_rede = " + std::to_string(sessao_->IDRede()) + " WHERE pro_cd_produto = " +
        std::to_string(p));
  const auto c = Contagem({{p, 2.0, 2.0}});
  const EmpresaNFe empresa{CnpjDoTeste(), "SP", 1};
  // The 3 at the end keeps this code apart from the 1 and 2 of the test before.
  const std::int64_t fornecedor = empresa_ % 100000 * 10 + 3;
  Destinatario("SO FORNECEDOR", fornecedor, "SP", "pes_fl_fornecedor");
  qv::nfe::TRespostasSemJanela nenhum;
  RespostasComDestinatario soFornecedor(fornecedor);
  // Two ways to the same refusal: nobody picked, which gives no notice, and a person without the
  // client role, which first gives the notice that the recipient was not found.
  for (auto [respostas, aviso] : {std::pair<qv::nfe::TRespostasSemJanela*, const char*>{&nenhum, ""},
                                  {&soFornecedor, "Atenção\nDestinatário não encontrado\n"}}) {
    // Each turn starts with an empty note, as the refused building may have filled part of the one
    // before.
    qv::nfe::TNFeEmMontagem m;
    const auto origem = MontaNFeContagem(c, TipoNFeMovimento::ContagemTotal, empresa);
    EXPECT_EQ(Mensagem([&] { MontaNFeDeMovimento(origem, m, *respostas); }), "Destinatário inválido");
    EXPECT_EQ(respostas->avisos, aviso);
  }
}

// ---------------------------------------------------------------- returns

TEST_F(MovimentosEstoqueTest, ACreditedOrderReturnPostsCreditMovementsReceiptAndCommissionAndDeletionReversesThem) {
  // The order sells 5 units for 100.00. Returning 2 gives a credit of 40.00, and the test follows
  // that value into the movements, the receipt and the commission, then deletes the return and
  // checks the reversal.
  const auto p = Produto(40, 10);
  const auto vendedor = Pessoa("VENDEDOR");
  const auto pedido = Pedido(p, 5, "100.00", vendedor);
  // A commission of 5 % on 100, already paid, exists for the order before the return.
  Owner("INSERT INTO comissao_pagamento (cop_cd_pedido, cop_cd_codproduto, "
        "cop_vl_percentcomissao, cop_vl_valorliquido, cop_vl_comissao, cop_fl_comissaopaga, cop_cd_empresa, "
        "cop_cd_codvendedor, cop_dt_data_inclusao, cop_dt_emissaopedido) VALUES (" +
        std::to_string(pedido) + ", " + std::to_string(p) + ", 5, 100, 5, 'S', " + E() + ", " +
        std::to_string(vendedor) + ", current_date, current_date)");
  const auto cliente = Pessoa("JOAO DA SILVA");
  const auto conta = Conta();
  auto itens = Itens("codigodocumento = " + std::to_string(pedido));
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(itens[0].TIPODOCUMENTO, 4);
  EXPECT_EQ(itens[0].QUANTIDADEDOC, 5);
  // The query brings the line with 5 units that can be returned; 2 of them are chosen.
  itens[0].QUANTIDADEDEV = 2;
  const CreditoDevolucao credito{cliente, "JOAO DA SILVA", conta, 0, 0};
  // Given by pointer, the credit is optional: the tests that pass nullptr make returns with no
  // credit and no receipt.
  const auto g = devolucoes::Incluir(itens, &credito);
  ASSERT_EQ(g.codigos.size(), 1u);
  const std::string d = std::to_string(g.codigos[0]);

  // 40 stands in both value columns: the unit value column holds the worth of the 2 returned
  // units, 2 x 20.00. There is no NF-e yet, read as 0.
  EXPECT_EQ(Valor("SELECT trim_scale(prd_vl_valor_unitario) || ':' || trim_scale(prd_vl_credito_gerado) || ':' || "
                  "prd_fl_gerou_credito_cliente || ':' || coalesce(prd_cd_nfe, 0) FROM produto_devolucao WHERE "
                  "prd_cd_produto_devolucao = " + d),
            "40:40:S:0");
  // The client's credit refers to the order and is described by the product's name.
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(pcr_vl_valor) || ':' || pcr_cd_tipo_doc_origem || ':' || pcr_cd_tipo || "
                  "':' || pcr_cd_documento_origem || ':' || pcr_ds_descricao, ' ' ORDER BY pcr_cd_pessoa_credito) FROM "
                  "pessoa_credito WHERE pcr_cd_pessoa = " + std::to_string(cliente)),
            "40:5:1:" + std::to_string(pedido) + ":PRODUTO 40");
  // Kept as a text because the same movements are read again after the deletion.
  const std::string movimentos = "SELECT string_agg(com_fl_tipo || ':' || trim_scale(com_vl_conta_movimento) || ':' || "
                                 "com_ds_conta_movimento || ':' || com_fl_estornado, ' | ' ORDER BY "
                                 "com_cd_conta_movimento) FROM conta_movimento WHERE com_fl_doc_origem = 'P' AND "
                                 "com_cd_doc_origem = " + d;
  // Two movements of 40 that cancel each other: a debit for the returned product and a credit for
  // the client's balance.
  EXPECT_EQ(Valor(movimentos), "D:40:DEV. PRODUTO Pedido: :N | C:40:DEV. PRODUTO CRÉDITO CLIENTE: JOAO DA SILVA:N");
  // The commission is taken back on the returned value (40.00 at 5 %), open.
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(cop_vl_valorliquido) || ':' || trim_scale(cop_vl_comissao) || ':' || "
                  "cop_fl_comissaopaga, ' ' ORDER BY cop_cd_comissao_pagamento) FROM comissao_pagamento WHERE "
                  "cop_cd_pedido = " + std::to_string(pedido)),
            "100:5:S 40:-2:N");
  EXPECT_EQ(g.recibo.total, Currency::FromInt(40));
  // The receipt takes the key of the return as its number and starts as not deleted.
  EXPECT_EQ(Valor("SELECT pdr_cd_numero_recibo || ':' || pdr_fl_excluido FROM produto_devolucao_recibo WHERE "
                  "prd_cd_cliente_credito = " + std::to_string(cliente)),
            d + ":N");
  // What is left to return of the item.
  EXPECT_EQ(Itens("codigodocumento = " + std::to_string(pedido))[0].QUANTIDADEDOC, 3);

  // The return's row is removed, but its money is reversed by new rows: a credit of -40 for the
  // client, and one movement of the opposite type for each of the two. Old and new movements end
  // up marked 'S' as reversed.
  devolucoes::Excluir(g.codigos[0]);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_devolucao WHERE prd_cd_produto_devolucao = " + d), "0");
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(pcr_vl_valor) || ':' || pcr_cd_tipo_doc_origem || ':' || pcr_cd_tipo, "
                  "' ' ORDER BY pcr_cd_pessoa_credito) FROM pessoa_credito WHERE pcr_cd_pessoa = " +
                  std::to_string(cliente)),
            "40:5:1 -40:6:2");
  EXPECT_EQ(Valor(movimentos), "D:40:DEV. PRODUTO Pedido: :S | C:40:DEV. PRODUTO CRÉDITO CLIENTE: JOAO DA SILVA:S | "
                               "C:40:DEV. PRODUTO Pedido:  : ESTORNO:S | "
                               "D:40:DEV. PRODUTO CRÉDITO CLIENTE: JOAO DA SILVA : ESTORNO:S");
}

TEST_F(MovimentosEstoqueTest, ReturnsRefuseBadQuantitiesAndGiveOneReceiptForSeveralDocuments) {
  const auto p = Produto(41, 1), q = Produto(42, 1);
  const auto chave = std::string(44, '3');
  const auto nfe = NFe(p, 2, "40.00", chave);
  const auto pedido = Pedido(q, 4, "62.00");
  auto itens = Itens("codigodocumento IN (" + std::to_string(nfe) + ", " + std::to_string(pedido) + ")");
  ASSERT_EQ(itens.size(), 2u);
  // The NF-e line first: the two documents' keys come from different sequences.
  if (itens[0].CHAVEACESSO.empty()) std::swap(itens[0], itens[1]);
  ASSERT_EQ(itens[0].CHAVEACESSO, chave);
  // The query leaves the quantity to return at 0 on both lines, so there is nothing to store.
  EXPECT_EQ(Mensagem([&] { devolucoes::Incluir(itens, nullptr); }), "Nenhum produto com quantidade maior que zero!");
  // 3 is more than the 2 on the note.
  itens[0].QUANTIDADEDEV = 3;
  EXPECT_EQ(Mensagem([&] { devolucoes::Incluir(itens, nullptr); }), "Quantidade inválida!");
  // A credit is asked for with client 0. The quantity is now valid, so the missing client is the
  // reason left.
  const CreditoDevolucao semCliente{0, "", 0, 0, 0};
  itens[0].QUANTIDADEDEV = 1;
  EXPECT_EQ(Mensagem([&] { devolucoes::Incluir(itens, &semCliente); }), "Cliente Crédito não informado");
  // The three refusals came before anything was written.
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_devolucao WHERE prd_cd_empresa = " + E()), "0");

  // The NF-e line twice (two rows of one document) and the order line: three keys, one receipt.
  auto tres = itens;
  // The copy is taken with quantity 1 already set, so the rows are NF-e, order, NF-e, and the
  // credit is 20.00 + 15.50 + 20.00 = 55.50.
  tres.push_back(itens[0]);
  tres[1].QUANTIDADEDEV = 1;  // 62.00 / 4 = 15.50
  const auto cliente = Pessoa("MARIA/ 01");
  const CreditoDevolucao credito{cliente, "MARIA/ 01", Conta(), 0, 0};
  const auto g = devolucoes::Incluir(tres, &credito);
  ASSERT_EQ(g.codigos.size(), 3u);
  // The keys of one call follow each other in the order of the rows, and the first of them becomes
  // the receipt's number.
  EXPECT_EQ(g.codigos[1], g.codigos[0] + 1);
  EXPECT_EQ(g.codigos[2], g.codigos[0] + 2);
  ASSERT_EQ(g.recibo.linhas.size(), 3u);
  EXPECT_EQ(g.recibo.total, *Currency::Parse("55.50"));
  for (const auto& l : g.recibo.linhas) {
    // Each receipt line repeats the total, the number and the sum in words, so a line can be
    // printed without the others.
    EXPECT_EQ(l.VALORCREDITO, *Currency::Parse("55.50"));
    EXPECT_EQ(l.NUMERORECIBO, g.codigos[0]);
    // The words must already be in capitals: putting them in capitals changes nothing.
    EXPECT_EQ(l.VALOREXTENSO, qv::text::Maiusculas(l.VALOREXTENSO));
    EXPECT_NE(l.VALOREXTENSO.find("CINQUENTA E CINCO REAIS"), std::string::npos) << l.VALOREXTENSO;
  }
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_devolucao_recibo WHERE pdr_cd_numero_recibo = " +
                  std::to_string(g.codigos[0])),
            "1");
  // The NF-e item was sold twice over: the second return of it exceeds nothing, both stored.
  EXPECT_EQ(Itens("codigodocumento = " + std::to_string(nfe))[0].QUANTIDADEDOC, 0);

  // The stored JSON gives the rows back as they were.
  const auto json = Valor("SELECT pdr_tx_dados_impressao FROM produto_devolucao_recibo WHERE pdr_cd_numero_recibo = " +
                          std::to_string(g.codigos[0]));
  // rfind with position 0 tests the beginning alone. The credit is written as the number 55.5,
  // without a closing zero.
  EXPECT_EQ(json.rfind("{\"dadosrecibo\":[{\"codigorecibo\":\"" + std::to_string(g.codigos[0]) + "\",\"valorcredito\":55.5,", 0),
            0u)
      << json;
  const auto lido = recibos::DeJson(json);
  ASSERT_EQ(lido.linhas.size(), 3u);
  // Row 1 is still the order's product, so reading keeps the order of the rows as well as their
  // values.
  EXPECT_EQ(lido.linhas[1].VALORPRODUTO, *Currency::Parse("15.50"));
  EXPECT_EQ(lido.linhas[1].CODIGOPRODUTO, 42);
  EXPECT_EQ(lido.total, *Currency::Parse("55.50"));
  // "[1]" is valid JSON but not the object expected, and it is refused with a message that starts
  // this way.
  EXPECT_EQ(Mensagem([] { recibos::DeJson("[1]"); }).rfind("Dados do recibo inválidos.", 0), 0u);
}

TEST_F(MovimentosEstoqueTest, AReturnGivenBackWithoutNFeEntersThePrincipalLocationOnce) {
  const auto p = Produto(43, 1);
  // A second location exists so that entering the principal one is a choice and not the single
  // possibility.
  const auto outro = NovoLocal("DEPOSITO", "N");
  (void)outro;
  const auto pedido = Pedido(p, 5, "50.00");
  auto itens = Itens("codigodocumento = " + std::to_string(pedido));
  itens[0].QUANTIDADEDEV = 2;
  const auto a = devolucoes::Incluir(itens, nullptr);
  // The items are read again, because the first return lowered what the order still allows.
  itens = Itens("codigodocumento = " + std::to_string(pedido));
  itens[0].QUANTIDADEDEV = 1;
  const auto b = devolucoes::Incluir(itens, nullptr);
  // Without a credit the return has no receipt, neither in the result nor in the table.
  EXPECT_TRUE(b.recibo.linhas.empty());
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_devolucao_recibo WHERE pdr_cd_empresa = " + E()), "0");

  // The result is the number of returns put back. The second argument is the regime case tested
  // further down: false gives origin type 12, true gives 10.
  EXPECT_EQ(devolucoes::RetornaEstoque({a.codigos[0], b.codigos[0]}, false), 2);
  // The movements refer to the order, not to the return, one for each return: 2 and 1.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 12 AND esm_cd_local_estoque = " + std::to_string(principal_) +
                              " AND esm_cd_documento_origem = " + std::to_string(pedido)),
            "2 1");
  EXPECT_EQ(Fiscal(p), 3);
  // -1 in the NF-e column means that the goods went back to stock without a note. It is this value
  // that blocks a second entry and the deletion below.
  EXPECT_EQ(Valor("SELECT string_agg(prd_cd_nfe::text, ' ') FROM produto_devolucao WHERE prd_cd_empresa = " + E()), "-1 -1");
  EXPECT_EQ(Mensagem([&] { devolucoes::RetornaEstoque({a.codigos[0]}, false); }), "Não é possível gerar estoque novamente!");
  EXPECT_EQ(Mensagem([&] { devolucoes::Excluir(a.codigos[0]); }), "Devolução já gerou NF-e.Exclusão não permitida.");
  EXPECT_EQ(Fiscal(p), 3);

  // A regime-4 company's return is kind 10.
  const auto q = Produto(44, 1);
  // The NF-e column is cleared so that the same return can be put back once more. It is moved to a
  // new product first, whose movements then hold nothing but this entry.
  Owner("UPDATE produto_devolucao SET prd_cd_nfe = NULL WHERE prd_cd_produto_devolucao = " + std::to_string(b.codigos[0]));
  Owner("UPDATE produto_devolucao SET prd_cd_produto = " + std::to_string(q) + " WHERE prd_cd_produto_devolucao = " +
        std::to_string(b.codigos[0]));
  devolucoes::RetornaEstoque({b.codigos[0]}, true);
  EXPECT_EQ(Movimentos(q, " AND esm_cd_tipo_doc_origem = 10 AND esm_cd_local_estoque = " + std::to_string(principal_)), "1");

  // The list shows what each row became.
  qv::data::DataSet lista;
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  c.PesquisaProdutoDevolucao(lista);
  // Two returns and two rows: the change of product on one of them did not take it off the list.
  ASSERT_EQ(lista.RecordCount(), 2);
  EXPECT_EQ(lista.FieldByName("FISCAL").AsString(), "Não");
}

TEST_F(MovimentosEstoqueTest, TheReturnListMarksOneKindAndAtMost600) {
  // The list's selection is kept apart from any window: Alterna takes key, NF-e column and fiscal
  // text, and returns an empty text when the mark changed or the reason when it did not.
  SelecaoDevolucao s;
  EXPECT_EQ(s.Alterna(1, 0, "Sim"), "");
  // Row 1 is marked as "Sim", so a "Não" row cannot join it.
  EXPECT_EQ(s.Alterna(2, 0, "Não"), "Só é permitido selecionar devolução do mesmo tipo, \r\nfiscal ou não fiscal.");
  // A positive NF-e key means the row is already in a note, and -1 that it already gave its goods
  // back; both are refused even when the kind matches or not.
  EXPECT_EQ(s.Alterna(3, 55, "Sim"), "Registro já foi utilizado na NF-e.Não é possível selecionar!");
  EXPECT_EQ(s.Alterna(4, -1, "Não"), "Registro já foi gerado estoque. Não é possível selecionar!");
  // The same call a second time removes the mark. The selection is then empty and no longer bound
  // to "Sim", so the "Não" rows below are accepted.
  EXPECT_EQ(s.Alterna(1, 0, "Sim"), "");
  EXPECT_EQ(s.Quantidade(), 0);
  for (int i = 1; i <= 600; ++i) ASSERT_EQ(s.Alterna(i, 0, "Não"), "");
  // The 601st mark is refused and the 600 already made stay.
  EXPECT_EQ(s.Alterna(601, 0, "Não"), "É permitido marcar até 600 itens!");
  EXPECT_EQ(s.Quantidade(), 600);
}

TEST_F(MovimentosEstoqueTest, AReturnNFeTakesTheCompanyAsRecipientTheCfopOfTheRegimeAndOneReferencePerKey) {
  // The product has CSOSN 5, CST 1 and a cost of 6; the first two take part in the choice of the
  // CFOP.
  const auto p = Produto(45, 6, ", pro_cd_csosn, pro_cd_cstsaida", ", 5, 1");
  const auto chave = std::string(44, '5');
  const auto nfe = NFe(p, 4, "80.00", chave);
  auto itens = Itens("codigodocumento = " + std::to_string(nfe));
  itens[0].QUANTIDADEDEV = 1;
  // 1 and then 2 of the 4 units are returned in separate calls, giving two returns of one note.
  const auto a = devolucoes::Incluir(itens, nullptr);
  itens = Itens("codigodocumento = " + std::to_string(nfe));
  itens[0].QUANTIDADEDEV = 2;
  const auto b = devolucoes::Incluir(itens, nullptr);
  const std::vector<std::int64_t> codigos{a.codigos[0], b.codigos[0]};

  // Regime 3 is the one whose CFOP follows the product's CSOSN, as the cases below show.
  const EmpresaNFe empresa{CnpjDoTeste(), "SP", 3};
  EXPECT_EQ(Mensagem([&] { MontaNFeDevolucao(codigos, empresa); }), "Atenção | Empresa não cadastrada como destinatário!");
  Pessoa("EMPRESA CLIENTE", empresa.cnpj);
  const NFeOrigem n = MontaNFeDevolucao(codigos, empresa);  // the client has no address: another state
  // Goods come back in, so the note is an entry, type 0.
  EXPECT_EQ(n.TIPOOPERACAO, 0);
  ASSERT_EQ(n.itens.size(), 2u);
  // 2.411 (a return from another state of goods under tax substitution), the table's row of that code.
  const std::int64_t cfop2411 = std::stoll(Valor("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '2.411'"));
  EXPECT_EQ(n.itens[0].CODCFOP, cfop2411);
  EXPECT_EQ(n.CODCFOP, cfop2411);
  EXPECT_EQ(n.itens[1].QUANTIDADE, 2);
  EXPECT_EQ(n.itens[1].VALORUNITARIO, Currency::FromInt(20));  // 40.00 for 2
  // The cost is the product's, not the value at which it was returned.
  EXPECT_EQ(n.itens[1].VALORCUSTO, Currency::FromInt(6));
  // Both returns come from the same NF-e, so its key is given once.
  ASSERT_EQ(n.referencias.size(), 1u);
  EXPECT_EQ(n.referencias[0].CHAVENFEREFERENCIADA, chave);
  EXPECT_EQ(n.referencias[0].TIPODOCUMENTO, 1);

  // Each the key of its CFOP's row in the table the installation ships.
  for (const auto& [regime, csosn, cst, outro, cfop] : std::vector<std::tuple<int, int, int, bool, const char*>>{
           {3, 5, 0, true, "2.411"}, {3, 5, 0, false, "1.411"}, {3, 1, 2, false, "1.202"}, {3, 1, 2, true, "2.202"},
           {1, 5, 10, false, "1.411"}, {1, 5, 1, true, "2.202"}, {2, 0, 2, true, "2.411"}})
    EXPECT_EQ(std::to_string(CfopDevolucao(regime, csosn, cst, outro)),
              Valor(std::string("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '") + cfop + "'"))
        << regime << " " << csosn << " " << cst << " " << outro;

  // One save marks both returns with the note's key, and preparing them again is then refused.
  MarcaNaNota(n, 777);
  EXPECT_EQ(Valor("SELECT string_agg(prd_cd_nfe::text, ' ') FROM produto_devolucao WHERE prd_cd_empresa = " + E()),
            "777 777");
  EXPECT_EQ(Mensagem([&] { MontaNFeDevolucao(codigos, empresa); }),
            "Devolução já gerou NF-e.Não é possível gerar novamente.");
}

// ---------------------------------------------------------------- transfers and remittances

TEST_F(MovimentosEstoqueTest, ATransferIsCheckedPerOriginAndWrittenAsPairsInOneBatch) {
  const auto p = Produto(50, 1), q = Produto(51, 1);
  const auto a = NovoLocal("A", "N"), b = NovoLocal("B", "N");
  // p has 10 in A and 8 in B, q has 3 in A.
  Estoque(p, 10, a);
  Estoque(p, 8, b);
  Estoque(q, 3, a);
  TransferenciaEstoque t;
  // The stock of the origin is read once and handed to each check, which takes off the lines
  // already added to the transfer.
  const double emA = TransferenciaEstoque::QuantidadeNoLocal(p, a);
  EXPECT_EQ(emA, 10);
  EXPECT_NE(t.Valida({p, a, b, 12}, emA).find(" - Quantidade de Saída é menor que total transferido.\r\n"),
            std::string::npos);
  // The full text is compared here: a heading, then one line for each problem found.
  EXPECT_EQ(t.Valida({p, a, a, 1}, emA),
            "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r"
            " - Estoque de Saída deve ser diferente do de entrada. \r\n");
  EXPECT_NE(t.Valida({p, a, b, 0}, emA).find(" - Quantidade transferida deve ser maior que zero."), std::string::npos);
  ASSERT_EQ(t.Valida({p, a, b, 6}, emA), "");
  // The line is kept in the object; nothing is written before Salva.
  t.Inclui({p, a, b, 6});
  // 10 in A less the 6 already added leave 4, which is why 5 is refused next.
  EXPECT_EQ(t.Disponivel(p, a, emA), 4);
  EXPECT_NE(t.Valida({p, a, principal_, 5}, emA), "");
  // What leaves A does not shrink B.
  EXPECT_EQ(t.Valida({p, b, principal_, 8}, TransferenciaEstoque::QuantidadeNoLocal(p, b)), "");
  t.Inclui({p, b, principal_, 8});
  t.Inclui({q, a, b, 3});
  t.Salva();
  // Each line becomes an exit and an entry, written in the order the lines were added.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 9"), "-6 6 -8 8");
  EXPECT_EQ(Movimentos(q, " AND esm_cd_tipo_doc_origem = 9"), "-3 3");
  // A: 10 - 6 = 4. B: 8 + 6 - 8 = 6. The principal location receives 8.
  EXPECT_EQ(Fiscal(p, a), 4);
  EXPECT_EQ(Fiscal(p, b), 6);
  EXPECT_EQ(Fiscal(p), 8);

  // A line the server refuses (a stock place no company has) takes the whole transfer with it.
  TransferenciaEstoque falha;
  // This line alone would be accepted, as B received 3 of q. It has to disappear together with the
  // second one.
  falha.Inclui({q, b, a, 1});
  falha.Inclui({q, a, 9999999999LL, 1});
  EXPECT_EQ(Mensagem([&] { falha.Salva(); }), "(mostrado)");
  // The same movements as before the refused transfer, so its first line was not kept.
  EXPECT_EQ(Movimentos(q, " AND esm_cd_tipo_doc_origem = 9"), "-3 3");

  qv::data::DataSet lista;
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  c.PesquisaTransferenciaEstoque(lista);
  std::string linhas;
  for (lista.First(); !lista.Eof(); lista.Next())
    linhas += lista.Fields(0).AsString() + ":" + lista.Fields(1).AsString() + ">" + lista.Fields(2).AsString() + ":" +
              lista.Fields(4).AsString() + " ";
  // Product, origin, destination and quantity: each pair of movements is listed as one line, and
  // the refused transfer does not appear.
  EXPECT_EQ(linhas, "PRODUTO 50:A>B:6 PRODUTO 50:B>PRINCIPAL:8 PRODUTO 51:A>B:3 ");
  EXPECT_EQ(Diferencas(), "");
}

TEST_F(MovimentosEstoqueTest, ThePickerListsOnlyRemittanceNotesWithStockLeft) {
  const auto p = Produto(60, 1);
  const auto fornecedor = Pessoa("FORNECEDOR");
  // The day comes from the number's last digit, so 71 is dated 2026-11-01 and 72 is dated
  // 2026-11-02.
  auto nota = [&](int numero) {
    return std::stoll(Owner("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_fornecedor, nen_dt_emissao) "
                            "VALUES (" + E() + ", " + std::to_string(numero) + ", " + std::to_string(fornecedor) +
                            ", '2026-11-0" + std::to_string(numero % 10) + "') RETURNING nen_cd_nota_entrada"));
  };
  const auto n1 = nota(71), n2 = nota(72);
  // Writes a remittance line of note `n`; entries are positive and exits negative.
  auto linha = [&](std::int64_t n, double q) {
    GravaLinha("TEstoqueMovimentoRemessa", {{"CODPRODUTO", p}, {"CODLOCALESTOQUE", principal_}, {"QUANTIDADE", q},
                                            {"NUMERODOC", n}, {"TIPODOC", 1}, {"DATADOC", Date::Hoje()},
                                            {"NUMERODORIGEM", n}, {"PROPRIEDADE", "T"}});
  };
  // Note 71 is left with 5 - 5 = 0 and drops out; note 72 is left with 7 - 2 = 5.
  linha(n1, 5);
  linha(n1, -5);
  linha(n2, 7);
  linha(n2, -2);
  qv::data::DataSet ds;
  qv::reports::TConsulta().EstoqueProdutoDeposito(p, fornecedor, ds);
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("numeronota").AsInteger(), 72);
  // Entries and exits come apart, the exits as a positive 2, with the difference as the total.
  EXPECT_EQ(ds.FieldByName("qdentrada").AsFloat(), 7);
  EXPECT_EQ(ds.FieldByName("qdsaida").AsFloat(), 2);
  EXPECT_EQ(ds.FieldByName("total").AsFloat(), 5);
  // The same product under a supplier with no notes: the query returns false.
  EXPECT_FALSE(qv::reports::TConsulta().EstoqueProdutoDeposito(p, fornecedor + 1, ds));
}

}  // namespace
}  // namespace qv::estoque::teste
