// The inbound invoice on the local application server: a typed invoice with items, lots, titles,
// references and payment forms saved in one batch with its stock; an update that matches children;
// the delete with open titles answered Yes and No; the printouts' rows.
#include "platform/http/HttpClient.h"
#include "purchases/tests/NotaEntradaTeste.h"

namespace qv::compras {
namespace {

using namespace qv::compras::teste;
using NotaEntradaTest = NotaEntradaDbTest;

TEST_F(NotaEntradaTest, ATypedInvoiceIsSavedWithItsChildrenStockAndTitlesThenUpdatedAndDeleted) {
  Item(1, a_, 10);
  Item(2, b_, 3);
  Linha(lotes_, {{"CODIGO", Variant(0)}, {"CODNOTAENTRADAITEM", 0}, {"CONTROLE", 1}, {"NUMERO", "L1"},
                 {"QUANTIDADE", 10.0}, {"DATAFABRICACAO", Date(2026, 11, 1)}, {"DATAVALIDADE", Date(2027, 11, 1)}});
  // A lot of no item is not written.
  Linha(lotes_, {{"CODIGO", Variant(0)}, {"CODNOTAENTRADAITEM", 0}, {"CONTROLE", 9}, {"NUMERO", "ORFAO"},
                 {"QUANTIDADE", 1.0}, {"DATAFABRICACAO", Date(2026, 11, 1)}, {"DATAVALIDADE", Date(2027, 11, 1)}});
  Titulo("10", 13);
  Titulo("11", 13);
  Linha(formas_, {{"CODIGO", Variant(0)}, {"TIPOPAGAMENTO", "15"}, {"VALOR", 26.0}});
  Linha(refs_, {{"CODIGO", Variant(0)}, {"CHAVENFE", "35261212345678000190550010000012341000012345"},
                {"NUMERONFE", 1234}, {"MODELONFE", 55}, {"SERIENFE", 1}, {"SUBSERIENFE", 0}});
  // The note's key, the items' keys (kept by the window's rows), the read that finds nothing sent yet
  // and the save: the two titles take their keys in the save's own request.
  const auto antes = qv::platform::httpTrafego();
  const auto codigo = Insere();
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 4u);

  EXPECT_EQ(Contagem("notaentrada_item", "nei_cd_nota_entrada", codigo), "2");
  EXPECT_EQ(Contagem("notaentrada_forma_pagamento", "nep_cd_nota_entrada", codigo), "1");
  EXPECT_EQ(Contagem("notaentrada_nfe_referencia", "ner_cd_nota_entrada", codigo), "1");
  EXPECT_EQ(Valor("SELECT string_agg(nir_ds_numero, ',') FROM notaentrada_item_rastreabilidade JOIN notaentrada_item "
                  "ON nei_cd_notaentrada_item = nir_cd_notaentrada_item WHERE nei_cd_nota_entrada = " +
                  std::to_string(codigo)),
                  "L1");
  EXPECT_EQ(Valor("SELECT string_agg(tpg_ds_numero_titulo || ':' || tpg_fl_tipodocumento || ':' || "
                  "tpg_cd_origemdocumento, ' ' ORDER BY tpg_ds_numero_titulo) FROM titulo_pagar WHERE "
                  "tpg_fl_tipodocumento = '3' AND tpg_cd_documentogerador = " + std::to_string(codigo)),
            "10:3:2 11:3:2");
  EXPECT_EQ(Movimentos(a_), "10");
  EXPECT_EQ(Movimentos(b_), "3");
  EXPECT_EQ(Lote(a_), 10);
  // The rows kept the keys they were given: a second save of the same data is an update.
  itens_.First();
  EXPECT_GT(itens_.FieldByName("CODIGO").AsInteger(), 0);

  // Reopened as the window does: read, snapshot, change item 1, drop item 2, save.
  {
    TNotaEntrada n;
    ASSERT_TRUE(n.Read(std::to_string(codigo)));
    ASSERT_EQ(n.ListItem.size(), 2u);
    // The product's current quantity in this company comes along with each item.
    EXPECT_EQ(n.ListItem[0]->GetCampo("QUANTIDADEATUAL").AsDouble(), Fiscal(n.ListItem[0]->GetCampo("CODPRODUTO").AsInt64()));
    EXPECT_EQ(n.ListItem[0]->GetCampo("QUANTIDADEATUAL").AsDouble(), 10);
    EXPECT_EQ(n.ListContasPagar.size(), 2u);
    EXPECT_EQ(n.ListaDadosRastreabilidade.size(), 1u);
    EXPECT_EQ(n.ListaNFeReferencia.size(), 1u);
    EXPECT_EQ(n.ListaFormaPagamento.size(), 1u);
    DataSet itens, titulos, refs, formas;
    Campos(itens, "TNotaEntradaItem");
    Campos(titulos, "TTituloPagar");
    Campos(refs, "TNotaEntradaReferenciaNFe");
    Campos(formas, "TNotaEntradaFormaPagamento");
    qv::core::TClasseBase::ListToClientDataSet(n.ListItem, itens);
    qv::core::TClasseBase::ListToClientDataSet(n.ListContasPagar, titulos);
    qv::core::TClasseBase::ListToClientDataSet(n.ListaNFeReferencia, refs);
    qv::core::TClasseBase::ListToClientDataSet(n.ListaFormaPagamento, formas);
    n.preencheItensOldItens(itens, {n.ListaDadosRastreabilidade});
    n.preencheItensOld("TTituloPagar", titulos);
    n.preencheItensOld("TNotaEntradaReferenciaNFe", refs);
    n.preencheItensOld("TNotaEntradaFormaPagamento", formas);
    itens.First();
    itens.Edit();
    itens.FieldByName("QUANTIDADEENTRADA").SetValue(Variant(12.0));
    itens.Post();
    itens.Last();
    itens.Delete();
    n.LimpaItens();
    n.LimpaItensOld();
    GatewaySQL().AbreTransacaoWeb();
    n.preencheItensItens("TNotaEntradaItem", itens, {n.ListaDadosRastreabilidade});
    n.preencheContasPagar("TTituloPagar", titulos);
    n.preencheItens("TNotaEntradaReferenciaNFe", refs);
    n.preencheItens("TNotaEntradaFormaPagamento", formas);
    n.Atualiza();
    GatewaySQL().ComiteWeb("TNotaEntrada");
  }
  EXPECT_EQ(Contagem("notaentrada_item", "nei_cd_nota_entrada", codigo), "1");
  EXPECT_EQ(Contagem("titulo_pagar", "tpg_cd_documentogerador", codigo), "2");
  EXPECT_EQ(Fiscal(a_), 12);
  EXPECT_EQ(Fiscal(b_), 0);

  // Delete with open titles: No cancels everything, Yes takes titles, children, stock and header together.
  TNotaEntrada n;
  ASSERT_TRUE(n.Read(std::to_string(codigo)));
  resposta_ = false;
  EXPECT_THROW(n.Apagar(), qv::core::SilentAbort);
  ASSERT_EQ(perguntas_.size(), 1u);
  EXPECT_EQ(perguntas_[0], "Existe títulos lançados em aberto: , 10, 11, deseja excluir ?");
  EXPECT_EQ(Contagem("nota_entrada", "nen_cd_nota_entrada", codigo), "1");
  EXPECT_EQ(Contagem("titulo_pagar", "tpg_cd_documentogerador", codigo), "2");
  resposta_ = true;
  EXPECT_TRUE(n.Apagar());
  EXPECT_EQ(Contagem("nota_entrada", "nen_cd_nota_entrada", codigo), "0");
  EXPECT_EQ(Contagem("notaentrada_item", "nei_cd_nota_entrada", codigo), "0");
  EXPECT_EQ(Contagem("titulo_pagar", "tpg_cd_documentogerador", codigo), "0");
  EXPECT_EQ(Fiscal(a_), 0);
  EXPECT_EQ(Lote(a_), 0);
}

TEST_F(NotaEntradaTest, PrintoutsGuardTheProfitOfAnItemWithoutCost) {
  Item(1, a_, 2);
  Item(2, b_, 1);
  Titulo("7", 6);
  const auto codigo = Insere();
  DataSet simples, completa, titulos;
  TNotaEntrada::ImpressaoNotaEntrada(codigo, simples);
  EXPECT_EQ(simples.RecordCount(), 2);
  EXPECT_EQ(simples.FieldByName("NOMEPRODUTO").AsString(), "ARROZ");
  TNotaEntrada::ImpressaoNotaEntradaCompleta(codigo, completa, titulos);
  ASSERT_EQ(completa.RecordCount(), 2);
  EXPECT_EQ(completa.FieldByName("PERCENTUALLUCROBRUTO").AsString(), "50");
  completa.Next();
  EXPECT_TRUE(completa.FieldByName("PERCENTUALLUCROBRUTO").IsNull());
  ASSERT_EQ(titulos.RecordCount(), 1);
  EXPECT_EQ(titulos.FieldByName("NUMEROTITULO").AsString(), "7");
  // An invoice without items has no rows and no titles.
  TNotaEntrada::ImpressaoNotaEntradaCompleta(codigo + 100000000, completa, titulos);
  EXPECT_EQ(completa.RecordCount(), 0);
  EXPECT_EQ(titulos.RecordCount(), 0);
}

TEST_F(NotaEntradaTest, HeaderChecksClosedMonthAndDuplicatesOfTheCompany) {
  const auto codigo = Insere();
  TNotaEntrada nova;
  Cabecalho(nova);
  EXPECT_EQ(nova.ValidaDadosNota(true), "Já existe uma nota com esta série para esse fornecedor!\r");
  // Another company may hold the same number, series and supplier.
  sessao_->empresa = qv::estoque::teste::NovaEmpresa();
  EXPECT_EQ(nova.ValidaDadosNota(true), "");
  sessao_->empresa = empresa_;
  // An update that keeps number, series and supplier does not find itself; one that moves onto
  // another invoice's number does.
  TNotaEntrada lida;
  ASSERT_TRUE(lida.Read(std::to_string(codigo)));
  EXPECT_EQ(lida.ValidaDadosNota(false), "");
  nova.SetCampo("NUMERONF", 9999);
  const auto outra = [&] {
    TNotaEntrada n;
    Cabecalho(n);
    n.SetCampo("NUMERONF", 9999);
    GatewaySQL().AbreTransacaoWeb();
    n.SetCampo("CODIGO", n.PegaFaixaGenerator(1).front());
    n.Insere();
    GatewaySQL().ComiteWeb("TNotaEntrada");
    return n.GetCampo("CODIGO").AsInt64();
  }();
  ASSERT_GT(outra, 0);
  lida.SetCampo("NUMERONF", 9999);
  EXPECT_EQ(lida.ValidaDadosNota(false), "Já existe uma nota com esta série para esse fornecedor!\r");

  // A stock closing in the entry's month refuses it; one in the month before does not.
  Owner("INSERT INTO estoque_fechamento (esf_dt_inclusao, esf_dt_data, esf_cd_empresa) VALUES ('2026-12-01', "
        "'2026-11-30', " + std::to_string(empresa_) + ")");
  lida.SetCampo("NUMERONF", 4321);
  EXPECT_EQ(lida.ValidaDadosNota(false), "");
  Owner("INSERT INTO estoque_fechamento (esf_dt_inclusao, esf_dt_data, esf_cd_empresa) VALUES ('2026-12-18', "
        "'2026-12-05', " + std::to_string(empresa_) + ")");
  EXPECT_EQ(lida.ValidaDadosNota(false),
            " - Data de Entrada Inválida, caso necessário desfaça o Fechamento de Estoque deste Mês . \r");
  // The other faults, in order.
  TNotaEntrada vazia;
  vazia.SetCampo("MODELONOTA", 55);
  vazia.SetCampo("ALTERAESTOQUE", "S");
  vazia.SetCampo("DATAENTRADA", Date(2027, 1, 4));
  EXPECT_EQ(vazia.ValidaDadosNota(true),
            " - Número da Nota Fiscal Inválido. \r - Fornecedor da Nota Fiscal. \r - Cfop da Nota Fiscal. \r"
            " - Chave da Nota Fiscal. \r - Selecione um local de estoque. \r");
}

TEST_F(NotaEntradaTest, TheListFiltersTheCompanysInvoicesAndRefusesEmptyTexts) {
  Insere();
  TNotaEntrada::FiltroPesquisa f;
  f.inicio = Date(2026, 12, 3);
  f.fim = Date(2026, 12, 18);
  DataSet cds;
  TNotaEntrada::PesquisaNotas(f, cds);
  ASSERT_EQ(cds.RecordCount(), 1);
  EXPECT_EQ(cds.FieldByName("NOMEFORNECEDOR").AsString(), "FORNECEDOR NE");
  f.fim = Date(2026, 12, 17);
  TNotaEntrada::PesquisaNotas(f, cds);
  EXPECT_EQ(cds.RecordCount(), 0);
  f.entrada = false;
  f.emissao = true;
  f.fornecedor = true;
  f.textoFornecedor = "FORNECEDOR";
  TNotaEntrada::PesquisaNotas(f, cds);
  EXPECT_EQ(cds.RecordCount(), 1);
  // Another company sees nothing of it.
  sessao_->empresa = qv::estoque::teste::NovaEmpresa();
  TNotaEntrada::PesquisaNotas(f, cds);
  EXPECT_EQ(cds.RecordCount(), 0);
  sessao_->empresa = empresa_;
  struct Caso { bool numero; const char* texto; const char* detalhe; };
  for (const auto& c : {Caso{true, "  ", "Digite o número da nota!"}, Caso{false, "", "Digite o fornecedor!"}}) {
    TNotaEntrada::FiltroPesquisa v;
    v.numero = c.numero;
    v.fornecedor = !c.numero;
    v.textoNumero = v.textoFornecedor = c.texto;
    try {
      TNotaEntrada::PesquisaNotas(v, cds);
      ADD_FAILURE() << c.detalhe;
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Atenção");
      EXPECT_EQ(e.Detalhe(), c.detalhe);
    }
  }
}

}  // namespace
}  // namespace qv::compras
