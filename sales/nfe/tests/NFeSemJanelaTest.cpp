// A sales order, a service order and a consignment become new NF-e, and a service order or a
// receivable title a new NFS-e, in a program that links no widget library, against the local
// application server: the builder asks its questions of the answers the test gives (the CFOP of the
// tax-substitution items, a notice), and the built note, header and items field by field, is the one
// the window's path gives (the golden files beside this test; keys and clock readings of the run
// masked), or for the consignment the one its rules give.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "fiscal/nfe/modelo/tests/NotaEmTexto.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Numero.h"
#include "reports/Consulta.h"
#include "sales/Consignacao.h"
#include "sales/OrdemServico.h"
#include "sales/nfe/NFeConsignacao.h"
#include "sales/nfe/NFeOrdemServico.h"
#include "sales/nfe/NFePedido.h"
#include "sales/nfe/NFSeOrdemServico.h"
#include "finance/receber/CobrancaTitulos.h"
#include "finance/receber/OrigemNFSeTitulo.h"
#include "sales/OrigemNFSeOrdemServico.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "tests/support/TestEnv.h"

namespace qv::vendas {
namespace {

using qv::data::DataSet;

// The answers of a program with no screen, each question written down.
class RespostasTeste : public qv::nfe::TRespostasMontagem {
 public:
  bool LiberaNotaEmDigitacao() override { return true; }
  void Avisa(const std::string& texto) override { perguntas += "aviso: " + texto + "\n"; }
  bool Confirma(const std::string& pergunta) override {
    perguntas += "confirma: " + pergunta + "\n";
    return true;
  }
  std::int64_t EscolheCfopST(const std::string& texto, int sugestao) override {
    perguntas += "cfop " + std::to_string(sugestao) + ": " + texto + "\n";
    return cfopST;
  }
  std::int64_t EscolheDestinatario(const std::string& aviso) override {
    perguntas += "destinatário: " + aviso + "\n";
    return 0;
  }
  void Espera(bool mostra, const std::string&) override { esperas += mostra ? 1 : -1; }

  std::string perguntas;
  std::int64_t cfopST = 0;
  int esperas = 0;
};

class NFeSemJanelaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_vendas_nfe");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string& d) {
      mensagens_ += m + " " + d + "\n";
    });
    qv::datamodel::RegistraMapeamento();
    // The NFS-e's origins as the program's start registers them (each room with its classes): a new
    // note marks "N" for every origin but its own.
    OrigemNFSeOrdemServico();
    qv::finance::OrigemNFSeTituloReceber();
    empresa_ = qvnettest::NovaEmpresa(1300000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_);
    sessao_->empresa = empresa_;
    Owner(qvnettest::InsereRede(empresa_));
    principal_ = std::stoll(Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, "
                                  "loe_fl_ativo) VALUES ('PRINCIPAL', 'S', " + std::to_string(empresa_) +
                                  ", 'S') RETURNING loe_cd_local_estoque"));
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    base_ = empresa_ % 1000000 * 10;
    e_ = std::to_string(empresa_);
    Empresa();
    vendedor_ = Pessoa("ANA VENDEDORA", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("MERCADO BOA VISTA LTDA", base_ + 2, "pes_fl_cliente");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + cliente_ + ", 'RUA DAS FLORES', 100, 'CENTRO', 'SP', true)");
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_pedido, emc_tx_nfe) VALUES (" + e_ +
          ", '{\"utilizadescontogerarnfe\":\"S\"}', '{\"observacaogeral\":\"OBS GERAL. \"}')");
    caneta_ = Produto("CANETA AZUL", base_ + 4);
    caderno_ = Produto("CADERNO", base_ + 5);
  }
  void TearDown() override {
    qv::reports::TConsulta::SetFonteAmbiente({});
    if (HasFailure() && !mensagens_.empty()) ADD_FAILURE() << "messages: " << mensagens_;
    if (qv::core::GatewaySQL().EmTransacao()) qv::core::GatewaySQL().RollbackWeb();
    sessao_.reset();
    qv::core::SetNotificador({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  // Fixture rows as the schema owner; the first column of the first row.
  std::string Owner(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }

  // The logged company's row as the login leaves it on the connection: São Paulo, normal regime.
  void Empresa() {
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
  }
  std::string Pessoa(const char* nome, std::int64_t codigo, const char* papel) {
    return Owner(std::string("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, ") +
                 papel + ") VALUES ('" + nome + "', " + std::to_string(codigo) + ", " +
                 std::to_string(sessao_->IDRede()) + ", " + e_ + ", 'S') RETURNING pes_cd_pessoa");
  }
  std::string Produto(const char* nome, std::int64_t codigo) {
    return Owner(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, "
                             "pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, "
                             "pro_cd_unidademedidasaida, pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, "
                             "pro_vl_aliquotaicms, pro_cd_cstpissaida, pro_cd_cstcofinssaida, pro_vl_percentreducaobc, "
                             "pro_fl_perredbczerada) VALUES ('") +
                 nome + "', " + std::to_string(codigo) + ", 10, 4, " + std::to_string(sessao_->IDRede()) +
                 ", 'S', 0, 'N', 243, 1, 1, 1, 1, 18, 1, 1, 0, 'N') RETURNING pro_cd_produto");
  }
  // A billed order of the client: two items, a freight, one payment line, and the ST value given.
  std::string Pedido(const char* st) {
    pedido_ = Owner(
        "INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_dt_emissao, ped_cd_vendedor, "
        "ped_cd_operador, ped_fl_status, ped_fl_statusfinanceiro, ped_cd_tipodocumento, ped_vl_valorbruto, "
        "ped_vl_desconto, ped_vl_valorliquido, ped_cd_tipopedido, ped_vl_frete, ped_vl_valoricmsst, ped_cd_caixa, "
        "ped_vl_desconto_item) VALUES (" + e_ + ", 1501, " + cliente_ + ", current_date, " + vendedor_ +
        ", 1, 'N', 'R', 0, 100, 0, 100, 0, 10, " + st + ", NULL, 0) RETURNING ped_cd_pedido");
    int ordem = 0;
    for (const auto& [produto, qtd, unit, liq] : {std::tuple{caneta_, "2", "30", "60"}, {caderno_, "1", "40", "40"}})
      Owner("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
            "pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, pei_fl_cancelado, "
            "pei_fl_alteraestoque, pei_vl_pesototal, pei_vl_valoricmsst) VALUES (" + pedido_ + ", " +
            std::to_string(++ordem) + ", " + produto + ", " + qtd + ", " + unit + ", " + liq + ", 4, 4, 'N', 'S', 0.5, 0)");
    Owner("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipopagamento, ppa_vl_valor) VALUES (" +
          pedido_ + ", 1, '01', 110)");
    return pedido_;
  }

  // A service with every NFS-e datum (its CNAE and federal list item of the test's own keys: list
  // item 14.01, municipal code 0107, ISS 2%, PIS and COFINS CST 1).
  std::string Servico(const char* nome, std::int64_t codigo) {
    const std::string k = std::to_string(codigo);
    Owner("INSERT INTO auxiliares.cnae_tipo (can_cd_cnae, can_ds_descricao) VALUES (" + k + ", 'MANUTENCAO')");
    Owner("INSERT INTO auxiliares.servico_tipo (sev_cd_servicotipo, sev_ds_numero, sev_ds_descricao) VALUES (" + k +
          ", '14.01', 'LUBRIFICACAO')");
    const std::string cnae =
        Owner("INSERT INTO cnae (cae_cd_cnaetipo, cae_cd_empresa) VALUES (" + k + ", " + e_ + ") RETURNING cae_cd_cnae");
    return Owner("INSERT INTO servico (tse_ds_descricao, tse_cd_codigo_externo, tse_cd_empresa, tse_fl_issretido, "
                 "tse_ds_municipal, tse_vl_aliquota_iss, tse_cd_cnae, tse_cd_servicotipo) VALUES ('" + std::string(nome) +
                 "', " + k + ", " + e_ + ", 'S', '0107', 2, " + cnae + ", " + k + ") RETURNING tse_cd_servico");
  }

  struct Linha {
    std::string codigo;
    const char *quantidade, *unitario, *desconto, *descontoOS;
  };
  // A billed service order of the client with two products (oil: 2 × 10, discount 1 and 0,50 of the
  // order's; spark plugs: 3 × 5) and the services given; its key.
  std::int64_t OrdemServico(const std::vector<Linha>& servicos = {}) {
    using qv::data::Currency;
    const auto C = [](const char* t) { return Currency::Parse(t).value_or(Currency()); };
    DataSet dp, ds;
    qv::core::TClasseBase("TOrdemServicoProduto").CriaCamposCDS(dp, true);
    dp.CreateDataSet();
    qv::core::TClasseBase("TOrdemServicoServico").CriaCamposCDS(ds, true);
    ds.CreateDataSet();
    Currency totais[2];
    int ordem = 0;
    for (const bool produto : {true, false}) {
      auto& cds = produto ? dp : ds;
      const std::vector<Linha> linhas = produto ? std::vector<Linha>{{caneta_, "2", "10", "1", "0,5"},
                                                                     {caderno_, "3", "5", "0", "0"}}
                                                : servicos;
      for (const auto& l : linhas) {
        const Currency liquido = (C(l.quantidade) * C(l.unitario)).Arredonda(2) - C(l.desconto) - C(l.descontoOS);
        cds.Append();
        cds.FieldByName("ORDEMITEM").SetValue(qv::data::Variant(++ordem));
        cds.FieldByName(produto ? "CODPRODUTO" : "CODSERVICO").SetValue(qv::data::Variant(std::stoll(l.codigo)));
        cds.FieldByName(produto ? "NOMEPRODUTO" : "DESCRICAOSERVICO")
            .SetValue(qv::data::Variant("LINHA " + std::to_string(ordem)));
        cds.FieldByName("QUANTIDADE").SetValue(qv::data::Variant(C(l.quantidade)));
        cds.FieldByName("VALORUNITARIO").SetValue(qv::data::Variant(C(l.unitario)));
        cds.FieldByName("DESCONTO").SetValue(qv::data::Variant(C(l.desconto)));
        cds.FieldByName("DESCONTOOS").SetValue(qv::data::Variant(C(l.descontoOS)));
        cds.FieldByName("VALORLIQUIDO").SetValue(qv::data::Variant(liquido));
        cds.FieldByName(produto ? "CODRESPPRODUTO" : "CODRESPSERVICO").SetValue(qv::data::Variant(std::stoll(vendedor_)));
        if (produto) {
          cds.FieldByName("CUSTOUNITARIO").SetValue(qv::data::Variant(C("4")));
          cds.FieldByName("VALORCUSTOTAL").SetValue(qv::data::Variant(C("4") * C(l.quantidade)));
        }
        cds.Post();
        totais[produto ? 0 : 1] += liquido;
      }
    }
    TOrdemServico o;
    o.SetCampo("CODDESTINATARIO", std::stoll(cliente_));
    o.SetCampo("CODRESPONSAVEL", std::stoll(vendedor_));
    o.SetCampo("CODBEM", std::stoll(Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, "
                                          "bem_cd_tipobem, bem_ds_placaveiculo) VALUES ('CAMINHAO', " + e_ + ", " +
                                          cliente_ + ", 1, 'ABC1D23') RETURNING bem_cd_bem")));
    o.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
    o.SetCampo("DATAENTREGA", qv::data::Date::Hoje());
    o.SetCampo("VALORPRODUTOS", totais[0]);
    o.SetCampo("VALORSERVICOS", totais[1]);
    o.SetCampo("STATUS", "F");
    o.SetCampo("STATUSFINANCEIRO", "R");
    for (const char* v : {"VALORBRUTO", "VALORLIQUIDO"}) o.SetCampo(v, totais[0] + totais[1]);
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    o.preencheItens("TOrdemServicoProduto", dp);
    o.preencheItens("TOrdemServicoServico", ds);
    o.Insere();
    gw.ComiteWeb("TOrdemServico");
    return std::stoll(Owner("SELECT max(ors_cd_ordem_servico) FROM ordem_servico WHERE ors_cd_empresa = " + e_));
  }

  // A consignment of two pens at 10,00 for the person `destinatario`, saved by its record; its key.
  std::int64_t Consignacao(const std::string& destinatario) {
    using qv::data::Currency;
    DataSet cds;
    qv::core::TClasseBase("TConsignacaoItem").CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("ORDEMITEM").SetValue(qv::data::Variant(1));
    cds.FieldByName("CODPRODUTO").SetValue(qv::data::Variant(std::stoll(caneta_)));
    cds.FieldByName("QUANTIDADE").SetValue(qv::data::Variant(2.0));
    cds.FieldByName("VALORUNITARIO").SetValue(qv::data::Variant(Currency::FromInt(10)));
    cds.FieldByName("VALORLIQUIDO").SetValue(qv::data::Variant(Currency::FromInt(20)));
    cds.FieldByName("CUSTOUNITARIO").SetValue(qv::data::Variant(Currency::FromInt(4)));
    cds.FieldByName("PESO").SetValue(qv::data::Variant(0.0));
    cds.Post();
    TConsignacao c;
    c.SetCampo("CODDESTINATARIO", std::stoll(destinatario));
    c.SetCampo("CODVENDEDOR", std::stoll(vendedor_));
    c.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
    c.SetCampo("STATUS", "N");
    c.SetCampo("STATUSFINANCEIRO", "A");
    c.SetCampo("TIPOCONSIGNACAO", "C");
    c.SetCampo("VALORBRUTO", Currency::FromInt(20));
    c.SetCampo("VALORLIQUIDO", Currency::FromInt(20));
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    c.preencheItens("TConsignacaoItem", cds);
    c.Insere();
    gw.ComiteWeb("TConsignacao");
    return c.GetCampo("CODIGO").AsInt64();
  }

  std::string Nota(qv::nfe::TNFeEmMontagem& m) { return qv::nfe::teste::NotaEmTexto(m); }
  void ComparaComGolden(const std::string& nome, const std::string& obtido) {
    qv::nfe::teste::ComparaComGolden(QV_NFE_SEM_JANELA_DATA, nome, obtido);
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::string mensagens_;
  std::int64_t empresa_ = 0, principal_ = 0, base_ = 0;
  std::string e_, vendedor_, cliente_, caneta_, caderno_, pedido_;
};

TEST_F(NFeSemJanelaTest, AnOrderBecomesTheSameNoteAsOnTheWindowsPath) {
  const auto pedido = Pedido("0");
  RespostasTeste respostas;
  qv::nfe::TNFeEmMontagem m;
  ASSERT_TRUE(MontaNFePedido(std::stoll(pedido), base_ + 2, m, respostas)) << respostas.perguntas << mensagens_;
  EXPECT_EQ(respostas.perguntas, "") << "an order without substitution asks nothing";
  EXPECT_EQ(respostas.esperas, 0) << "every wait screen shown is hidden again";
  ComparaComGolden("pedido.txt", Nota(m));
}

TEST_F(NFeSemJanelaTest, AServiceOrdersProductsBecomeTheSameNoteAsOnTheWindowsPath) {
  const auto ordem = OrdemServico();
  RespostasTeste respostas;
  qv::nfe::TNFeEmMontagem m;
  bool comecou = false;
  ASSERT_TRUE(MontaNFeOrdemServico(ordem, m, [&comecou] { comecou = true; }, respostas))
      << respostas.perguntas << mensagens_;
  EXPECT_TRUE(comecou);
  EXPECT_EQ(respostas.perguntas, "");
  EXPECT_EQ(respostas.esperas, 0);
  // The oil's discounts (1 + 0,50) on its line: 20 + 15 - 1,50 = 33,50.
  EXPECT_EQ(m.cdsItens.RecordCount(), 2);
  EXPECT_EQ(m.cdsDados.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "33,50");
  ComparaComGolden("ordem-servico.txt", Nota(m));
}

TEST_F(NFeSemJanelaTest, TheSubstitutionCfopIsAskedOfTheCallersAnswers) {
  const auto pedido = Pedido("5");
  RespostasTeste respostas;
  // The CFOP the answer gives (5.403's row key in the company's list is not known here: the item's
  // own CFOP, 243, stands for "the one chosen").
  respostas.cfopST = 243;
  qv::nfe::TNFeEmMontagem m;
  ASSERT_TRUE(MontaNFePedido(std::stoll(pedido), base_ + 2, m, respostas)) << respostas.perguntas << mensagens_;
  EXPECT_NE(respostas.perguntas.find("cfop 1: Pedido possui produtos com Subst. Tributaria, porém foi faturado sem"),
            std::string::npos)
      << respostas.perguntas;
  EXPECT_EQ(respostas.esperas, 0);
}

TEST_F(NFeSemJanelaTest, AMissingRecipientIsANoticeAndNoNote) {
  const auto pedido = Pedido("0");
  RespostasTeste respostas;
  qv::nfe::TNFeEmMontagem m;
  EXPECT_FALSE(MontaNFePedido(std::stoll(pedido), base_ + 9, m, respostas));
  EXPECT_EQ(respostas.perguntas, "aviso: Atenção\nDestinatário não encontrado\n");
}

// A consignment's remittance note built here, no widget library linked: one item per document item
// at the product's output tax data, the remittance CFOP by the recipient's state (CFOP table: 5.917
// within the state, 6.917 to another), the layout's arithmetic (vProd = qCom x vUnCom = 20,00, ICMS =
// vBC x pICMS, vNF = vProd with no freight, discount or IPI), the no-payment line ("90") the
// remittance asks for and the reference to the document; nothing asked, nothing written.
TEST_F(NFeSemJanelaTest, AConsignmentBecomesItsRemittanceNoteWithNoWindow) {
  RegistraClassesConsignacao();
  const auto mineiro = Pessoa("LOJA MINEIRA LTDA", base_ + 3, "pes_fl_cliente");
  Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
        "end_fl_endereco_principal) VALUES (" + mineiro + ", 'RUA DA BAHIA', 20, 'CENTRO', 'MG', true)");
  struct Caso {
    std::string destinatario;
    const char* nome;
    const char* cfop;
  };
  for (const Caso& k : {Caso{cliente_, "MERCADO BOA VISTA LTDA", "5.917"}, Caso{mineiro, "LOJA MINEIRA LTDA", "6.917"}}) {
    SCOPED_TRACE(k.cfop);
    const auto codigo = Consignacao(k.destinatario);
    TConsignacao c;
    c.ConsignacaoImportacao = true;
    ASSERT_TRUE(c.Read(std::to_string(codigo)));
    RespostasTeste respostas;
    qv::nfe::TNFeEmMontagem m;
    bool comecou = false;
    ASSERT_TRUE(MontaNFeConsignacao(c, codigo, m, [&comecou] { comecou = true; }, respostas))
        << respostas.perguntas << mensagens_;
    EXPECT_TRUE(comecou);
    EXPECT_EQ(respostas.perguntas, "");
    EXPECT_EQ(respostas.esperas, 0);
    const auto& d = m.cdsDados;
    EXPECT_EQ(d.FieldByName("MODELONOTA").AsInteger(), 55);
    EXPECT_EQ(d.FieldByName("NFEVIACONSIGNACAO").AsString(), "S");
    EXPECT_EQ(d.FieldByName("NFEVIAPEDIDO").AsString(), "N");
    EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), k.nome);
    EXPECT_EQ(m.codigosOrigem, std::vector<std::int64_t>{codigo});
    auto& i = m.cdsItens;
    ASSERT_EQ(i.RecordCount(), 1);
    i.First();
    EXPECT_EQ(i.FieldByName("CFOP").AsString(), k.cfop);
    EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), i.FieldByName("CODCFOP").AsInteger()) << "the header takes the item's";
    EXPECT_EQ(i.FieldByName("CODPRODUTO").AsString(), caneta_);
    EXPECT_EQ(i.FieldByName("VALORTOTAL").AsCurrency().Formata(2), "20,00");
    const auto base = i.FieldByName("VALORBCICMS").AsCurrency();
    const auto taxa = i.FieldByName("ALIQUOTAICMS").AsCurrency();
    EXPECT_EQ(i.FieldByName("VALORICMS").AsCurrency().Formata(2),
              (base * taxa / qv::data::Currency::FromInt(100)).Arredonda(2).Formata(2));
    EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2), "20,00");
    EXPECT_EQ(d.FieldByName("TOTALICMS").AsCurrency(), i.FieldByName("VALORICMS").AsCurrency());
    EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "20,00");
    m.cdsFormaPagamento.First();
    ASSERT_EQ(m.cdsFormaPagamento.RecordCount(), 1);
    EXPECT_EQ(m.cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").AsString(), "90");
    EXPECT_EQ(d.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(),
              "OBS GERAL. REF A CONSIGNAÇÃO NÚMERO: " + c.GetCampo("NUMEROCONSIGNACAO").AsString() +
                  " - VENDEDOR: ANA VENDEDORA");
    EXPECT_EQ(Owner("SELECT coalesce(con_fl_gerounfe, 'N') || coalesce(con_cd_nfe, 0) FROM consignacao WHERE "
                    "con_cd_consignacao = " + std::to_string(codigo)),
              "N0")
        << "nothing is written by the building";
  }
}

// The NFS-e's fields that differ from run to run: the fixture rows' keys and the note's own.
std::string NFSeEmTexto(qv::servicos::TNFSeEmMontagem& m) {
  static const std::set<std::string> chaves = {"CODIGO", "CODNOTA", "CODTOMADOR", "CODEXTOMADOR", "CODEMPRESA",
                                               "CODSERVICO", "CODIGOEXTERNOSERVICO", "CNAE", "CNAECODIGO"};
  return qvtest::LinhasEmTexto("nfse", m.nota->cdsDados, chaves) + qvtest::LinhasEmTexto("servico", m.nota->cdsItens, chaves);
}

class RespostasNFSeTeste : public qv::servicos::TRespostasMontagemNFSe {
 public:
  void Avisa(const std::string& texto) override { avisos += texto + "\n"; }
  void Espera(bool mostra, const std::string&) override { esperas += mostra ? 1 : -1; }
  std::string avisos;
  int esperas = 0;
};

// The figures by the municipal service note's rules (ABRASF), which the golden holds: base = services -
// deductions - unconditional discount; ISS = base x rate, in cents; the header sums its lines. Lines:
// 1 x 100,00 less 5,00 + 2,50 and 2 x 40,00 less 1,3333 (1,33), both at ISS 2%: bases 92,50 and
// 78,67, ISS 1,85 and 1,57; the note 180,00, base 171,17, ISS 3,42. Only the services, ISS not
// withheld, nothing saved (the window's save links the order).
TEST_F(NFeSemJanelaTest, AServiceOrdersServicesBecomeTheSameNFSeAsOnTheWindowsPath) {
  dao_->cdsEmpresa.Edit();
  dao_->cdsEmpresa.FieldByName("CODMUNICIPIO").SetValue(qv::data::Variant("3550308"));
  dao_->cdsEmpresa.Post();
  const auto revisao = Servico("REVISAO GERAL", base_ + 7);
  const auto alinhamento = Servico("ALINHAMENTO", base_ + 8);
  const auto ordem = OrdemServico({{revisao, "1", "100", "5", "2,5"}, {alinhamento, "2", "40", "0", "1,3333"}});
  RespostasNFSeTeste respostas;
  qv::servicos::TNFSeEmMontagem m;
  bool comecou = false;
  ASSERT_TRUE(MontaNFSeOrdemServico(ordem, m, [&comecou] { comecou = true; }, respostas)) << respostas.avisos << mensagens_;
  EXPECT_TRUE(comecou);
  EXPECT_EQ(respostas.avisos, "");
  EXPECT_EQ(respostas.esperas, 0) << "every wait screen shown is hidden again";
  EXPECT_EQ(m.origem.tipo, OrigemNFSeOrdemServico());
  EXPECT_EQ(m.origem.codigo, ordem);
  EXPECT_EQ(m.nota->cdsDados.FieldByName("CODEXTOMADOR").AsInteger(), base_ + 2);
  EXPECT_EQ(m.nota->cdsItens.FieldByName("CODNOTA").AsInteger(), m.nota->cdsDados.FieldByName("CODIGO").AsInteger());
  ComparaComGolden("nfse-ordem-servico.txt", NFSeEmTexto(m));
  EXPECT_EQ(Owner("SELECT coalesce(ors_cd_codnfse, 0) FROM ordem_servico WHERE ors_cd_ordem_servico = " +
                  std::to_string(ordem)),
            "0");
}

// A service lacking its NFS-e data is the builder's notice to its caller, and nothing is built.
TEST_F(NFeSemJanelaTest, AnIncompleteServiceIsANoticeAndNoNFSe) {
  const auto lavagem = Owner("INSERT INTO servico (tse_ds_descricao, tse_cd_codigo_externo, tse_cd_empresa, "
                             "tse_fl_issretido, tse_vl_aliquota_iss) VALUES ('LAVAGEM', " + std::to_string(base_ + 9) +
                             ", " + e_ + ", 'S', 0) RETURNING tse_cd_servico");
  const auto ordem = OrdemServico({{lavagem, "1", "30", "0", "0"}});
  RespostasNFSeTeste respostas;
  qv::servicos::TNFSeEmMontagem m;
  bool comecou = false;
  EXPECT_FALSE(MontaNFSeOrdemServico(ordem, m, [&comecou] { comecou = true; }, respostas));
  EXPECT_FALSE(comecou);
  EXPECT_EQ(respostas.avisos, "Cadastro incompleto, favor corrigir para prosseguir:\r" + std::to_string(base_ + 9) +
                                  " - LAVAGEM\r\n - Cnae. \r\n - Item Lista Federal. \r\n - Item Lista Municipal. "
                                  "\r\n - Alíquota ISS. \r\n\r\n\n");
  EXPECT_EQ(respostas.esperas, 0);
}

// A receivable title's NFS-e: one line of the title's value for the service, the place the
// company's. ABRASF: base = 321,45 - 0 - 0; ISS = 321,45 x 2,5% = 8,03625, rounded by ABNT to 8,04.
TEST_F(NFeSemJanelaTest, AReceivableTitleBecomesTheSameNFSeAsOnTheWindowsPath) {
  dao_->cdsEmpresa.Edit();
  dao_->cdsEmpresa.FieldByName("UF").SetValue(qv::data::Variant("ES"));
  dao_->cdsEmpresa.FieldByName("CODMUNICIPIO").SetValue(qv::data::Variant("3205309"));
  dao_->cdsEmpresa.Post();
  qv::finance::cobranca::ServicoNFSe servico;
  servico.codigo = 41;
  servico.descricao = "CONSULTORIA";
  servico.aliquotaIss = "2.5";
  servico.codMunicipal = "0101";
  servico.cstPis = servico.cstCofins = 1;
  qv::servicos::TNFSeEmMontagem m;
  qv::finance::cobranca::MontaNFSeTitulo(777, base_ + 2, qv::data::Currency::FromDouble(321.45), servico, m);
  EXPECT_EQ(m.origem.tipo, qv::finance::OrigemNFSeTituloReceber());
  EXPECT_EQ(m.origem.codigo, 777);
  EXPECT_EQ(m.nota->cdsDados.FieldByName("NOMETOMADOR").AsString(), "MERCADO BOA VISTA LTDA");
  ComparaComGolden("nfse-titulo.txt", NFSeEmTexto(m));
}

}  // namespace
}  // namespace qv::vendas
