// Every code field with a name beside it in the register windows, typed as a user types it: the
// code of a row seeded on the test's own network, then Enter, or Tab to the next field. Either key
// must show the row's name beside the code and put the row's key into the record the window saves.
// One table of cases; each case opens its window as the ribbon does, on a new record. The sweeps
// beside it find the boxes themselves in every ribbon window, with the line panels its buttons open:
// code boxes typed a code that names no row, and read-only boxes showing an amount, which reads as money.
#include "program/JanelasPrograma.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/gui/Pesquisa.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/RegistroJanelas.h"
#include "registers/Produto.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "stock/ControleEstoque.h"
#include "stock/janelas/Form_Cadastro_Producao.h"
#include "registers/tests/JanelasTeste.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <iostream>
#include <map>
#include <set>
#include <memory>
#include <string>

namespace {

using qv::core::TClasseBase;
using qv::core::Variant;

// A row a code refers to: the code the user types, the name the window must show, the key it saves.
struct Alvo {
  std::string codigo, nome, chave;
};

// The rows the table's codes refer to, seeded once per test on the test's network and company.
struct Mundo {
  Alvo grupo, subgrupo, marca, fabricante, setor, funcao, tabela, pessoa, tipoVeiculo, estado, banco, plano,
      instituicao, produto, composto, municipio, cnae, servico, centro, administradora, soFornecedor;
};

struct Caso {
  const char* janela;  // the class the ribbon opens
  const char* editor;  // the code editor
  const char* nome;    // the name beside it: an editor, a caption or the list it picks
  // The field of the name editor's record that the save writes with the chosen row's key; empty
  // where `salvo` reads it.
  const char* chave;
  Alvo Mundo::*linha;
  // Brings the field forward as the user does before typing (a role ticked, a kind chosen).
  std::function<void(QWidget&, const Mundo&)> prepara = {};
  // The key the window keeps for its save, where it is not a field of the name editor's record.
  std::function<std::string(QWidget&)> salvo = {};
};

// Every page between the editor and its window brought forward, as the user clicks the tabs.
void MostraAte(QWidget* w) {
  for (QWidget *filho = w, *pai = w->parentWidget(); pai && !filho->isWindow(); filho = pai, pai = pai->parentWidget())
    if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) {
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) abas->setCurrentWidget(filho);
      else pilha->setCurrentWidget(filho);
    }
  QApplication::processEvents();
}

// A button of the window clicked, as the user starts an entry or a line of it.
void Clica(QWidget& j, const char* botao) {
  auto* b = j.findChild<QAbstractButton*>(QString::fromLatin1(botao));
  ASSERT_NE(b, nullptr) << botao;
  b->click();
  QApplication::processEvents();
}

// What the name beside the code shows.
std::string Mostra(const QWidget& w) {
  if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text().toStdString();
  if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text().toStdString();
  if (auto* c = qobject_cast<const QComboBox*>(&w)) return c->currentText().toStdString();
  return "(" + std::string(w.metaObject()->className()) + ")";
}

void Marca(QWidget& j, const char* caixa, bool marcada) {
  auto* c = j.findChild<QCheckBox*>(QString::fromLatin1(caixa));
  ASSERT_NE(c, nullptr) << caixa;
  if (c->isChecked() != marcada) c->click();
}

// The search panel shown and a filter's box ticked, as the user opens a code filter.
void Filtro(QWidget& j, const char* caixa) {
  static_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon&>(j).ExibeAbaPesquisa(true);
  QApplication::processEvents();
  Marca(j, caixa, true);
}

// A field of the header record a register window saves.
std::string Cabecalho(QWidget& j, const char* campo) {
  return static_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon&>(j).cdsDados.FieldByName(campo).AsString();
}

const Caso kCasos[] = {
    {"TForm_Cadastro_Produto", "edtCodigoGrupoProduto", "edtNomeGrupoProduto", "CODGRUPO", &Mundo::grupo},
    {"TForm_Cadastro_Produto", "edtCodigoSubGrupoProduto", "edtNomeSubGrupoProduto", "CODSUBGRUPO", &Mundo::subgrupo,
     // A sub-group is looked up within the product's group.
     [](QWidget& j, const Mundo& m) {
       auto* g = j.findChild<QLineEdit*>(QStringLiteral("edtCodigoGrupoProduto"));
       ASSERT_NE(g, nullptr);
       MostraAte(g);
       j.activateWindow();
       g->setFocus();
       QApplication::processEvents();
       g->selectAll();
       QTest::keyClicks(g, QString::fromStdString(m.grupo.codigo));
       QTest::keyClick(g, Qt::Key_Return);
     }},
    {"TForm_Cadastro_Produto", "edtCodigoMarcaProduto", "edtNomeMarcaProduto", "CODMARCA", &Mundo::marca},
    {"TForm_Cadastro_Produto", "edtCodigoFabricanteProduto", "edtNomeFabricanteProduto", "CODFABRICANTE",
     &Mundo::fabricante},
    {"TForm_Cadastro_Produto", "edtCodigoSetorProduto", "edtNomeSetorProduto", "", &Mundo::setor, {},
     [](QWidget& j) {
       auto& s = static_cast<qv::registers::TForm_Cadastro_Produto&>(j).cdsProdutoSetor;
       return s.Active() && !s.IsEmpty() ? s.FieldByName("CODSETOR").AsString() : std::string();
     }},
    {"TForm_Cadastro_Pessoa", "edtCodFuncao", "edtNomeFuncao", "CODFUNCAO", &Mundo::funcao,
     [](QWidget& j, const Mundo&) { Marca(j, "cbFuncionario", true); }},
    {"TForm_Cadastro_Pessoa", "edtCodTabelaPreco", "edtNomeTabelaPreco", "CODIGOPRODUTOPRECO", &Mundo::tabela,
     [](QWidget& j, const Mundo&) { Marca(j, "cbCliente", true); }},
    {"TForm_Cadastro_Pessoa", "edtCodVendedor", "edtNomeVendedor", "CODVENDEDOR", &Mundo::pessoa,
     [](QWidget& j, const Mundo&) { Marca(j, "cbCliente", true); }},
    {"TForm_Cadastro_Preco_Promocional", "edtbtnCodexProduto", "edtNomeProduto", "CODPRODUTO", &Mundo::produto},
    // The product typed is what "Incluir" adds to the table; the window keeps it apart until then.
    {"TForm_Cadastro_ProdutoPrecoV2", "edtbtnCodProduto", "edtNomeProduto", "", &Mundo::produto},
    {"TForm_Cadastro_Veiculo", "edtUF", "edtUFNome", "CODUF", &Mundo::estado},
    {"TForm_Cadastro_Veiculo", "edtCodMotorista", "edtCodMotoristaNome", "CODMOTORISTA", &Mundo::pessoa},
    {"TForm_Cadastro_Veiculo", "edtCodTipo", "edtCodTipoNome", "CODTIPO", &Mundo::tipoVeiculo},
    {"TForm_Cadastro_Veiculo", "edtCodProprietario", "edtCodProprietarioNome", "CODPROPRIETARIO", &Mundo::pessoa,
     [](QWidget& j, const Mundo&) { Marca(j, "chkProprio", false); }},
    {"TForm_Cadastro_Pneu", "edtCodFornecedor", "edtNomeFornecedor", "CODFORNECEDOR", &Mundo::pessoa},
    {"TForm_Cadastro_Conta", "cxDBButtonEdit1", "edtDescPlano", "PLANOCONTASCONTABIL", &Mundo::plano},
    {"TForm_Cadastro_Conta", "edtbtnInstituicaoFinanceira", "edtNomeInstFinanceira", "CODIGOINSTFINANCEIRA",
     &Mundo::instituicao},
    {"TForm_Cadastro_Conta", "edtCodBanco", "edtNomeBanco", "CODIGOBANCO", &Mundo::banco,
     [](QWidget& j, const Mundo&) { Marca(j, "cxDBCheckBox1", true); }},
    // A freight document's parties are any person, not only customers.
    {"TForm_Cadastro_CTe", "edtCodRemetente", "edtNOMEREMETENTE", "CODREMETENTE", &Mundo::soFornecedor},
    {"TForm_Cadastro_CTe", "edtCodDestinatario", "edtNOMEDESTINATARIO", "CODDESTINATARIO", &Mundo::soFornecedor},
    {"TForm_Cadastro_Administradora", "edtbtnFornecedorAdm", "edtNomeFornecedorAdm", "CODFORNECEDOR", &Mundo::pessoa},
    {"TForm_Cadastro_Credito_Pessoa", "edtCodCliente", "edtNomeCliente", "CODPESSOA", &Mundo::pessoa},
    {"TForm_Cadastro_Bem_OrdemServico", "edtbtnCodClienteBem", "edtNomeClienteBem", "CODCLIENTE", &Mundo::pessoa},
    {"TForm_Cadastro_Abastecimento", "edtCodFornecedor", "edtNomeFornecedor", "CODFORNECEDOR", &Mundo::pessoa},
    {"TForm_Cadastro_Multa", "edtCodMotorista", "edtNomeMotorista", "CODMOTORISTA", &Mundo::pessoa},
    {"TForm_Cadastro_VeiculoDespesa", "edtCodAutorizador", "edtNomeAutorizador", "CODAUTORIZADOR", &Mundo::pessoa},
    {"TForm_Cadastro_Controle_Viagens", "edtRemetente", "edtNomeRemetente", "CODREMETENTE", &Mundo::pessoa},
    {"TForm_Cadastro_Controle_Viagens", "edtDestinatario", "edtNomeDestinatario", "CODDESTINATARIO", &Mundo::pessoa},
    // The trip's towns show their names unbound; the header record keeps the code.
    {"TForm_Cadastro_Controle_Viagens", "edtMunIni", "edtNomeMunIni", "", &Mundo::municipio, {},
     [](QWidget& j) { return Cabecalho(j, "CODMUNINI"); }},
    {"TForm_Cadastro_Controle_Viagens", "edtMunFim", "edtNomeMunFim", "", &Mundo::municipio, {},
     [](QWidget& j) { return Cabecalho(j, "CODMUNFIM"); }},
    // The company's town (and its accountant's), and a CNAE added to its list by "Gravar".
    {"TForm_Cadastro_Empresa", "edtCodMunicipio", "edtCidade", "CODMUNICIPIO", &Mundo::municipio},
    {"TForm_Cadastro_Empresa", "edtContadorCodMunicipio", "edtContadorMunicipio", "CODMUNICIPIO", &Mundo::municipio},
    {"TForm_Cadastro_Empresa", "edtCnae", "edtCnaeDescricao", "", &Mundo::cnae},
    {"TForm_Cadastro_NotaServicoEntrada", "edtCodFornecedor", "edtNomeFornecedor", "CODFORNECEDOR", &Mundo::pessoa},
    {"TForm_Cadastro_NotaServicoEntrada", "edtPlanoContas", "edtDescPlanoContas", "CODPLANOCONTAS", &Mundo::plano},
    {"TForm_Cadastro_NotaServicoEntrada", "edtCodigoLst", "edtDescricaoItem", "CODIGOLST", &Mundo::servico,
     [](QWidget& j, const Mundo&) { Clica(j, "btnAdicionarItem"); }},
    {"TForm_cadastro_TituloPagar", "edtCodFornecedor", "edtNomeFornecedor", "CODFORNECEDOR", &Mundo::pessoa},
    {"TForm_cadastro_TituloPagar", "edtCodCentroCusto", "lcbCentroCusto", "CODCENTROCUSTO", &Mundo::centro},
    {"TForm_cadastro_TituloReceber", "edtbtnCodExClienteEdicao", "edtNomeCliente", "CODCLIENTE", &Mundo::pessoa},
    {"TForm_Cadastro_Funcionario_Despesa", "edtCodFuncionario", "edtNomeFuncionario", "", &Mundo::pessoa},
    {"TForm_Cadastro_Cartao", "edtbtnCodAdministradora", "edtNomeAdministradora", "CODADMINISTRADORA",
     &Mundo::administradora},
    {"TForm_Cadastro_ChequePagar", "edtCodFavorecido", "edtNomeFavorecido", "CODFAVORECIDO", &Mundo::pessoa},
    {"TForm_Cadastro_ChequePagar", "edtCompensacao", "edtNomeBanco", "", &Mundo::banco},
    {"TForm_Cadastro_ChequeReceber", "edtCodCliente", "edtNomeCliente", "CODCLIENTE", &Mundo::pessoa},
    // The stock movements: the product of a loss line, the recipient of a return.
    {"TForm_Movimento_Perda_Produto", "edtCodProduto", "edtNomeProdutoItem", "", &Mundo::produto,
     [](QWidget& j, const Mundo&) {
       Clica(j, "BT_INSERIR");
       Clica(j, "btnAdicionar");
     }},
    // A transfer's product: the window takes only a product with stock somewhere.
    {"TForm_Movimento_TransferenciaEstoque", "edtCodProduto", "edtDescricao", "", &Mundo::produto,
     [](QWidget& j, const Mundo&) { Clica(j, "dxBarLargeButton1"); }},
    {"TForm_Movimento_Devolucao_Produto", "edtDestinatario", "lblNomeDestinatario", "", &Mundo::pessoa,
     [](QWidget& j, const Mundo&) { Clica(j, "BT_INSERIR"); }},
    // The search panels' filters by a chosen person or bank.
    {"TForm_Cadastro_ChequeReceber", "edtClienteFiltro", "edtClienteFiltro_NOME", "", &Mundo::pessoa,
     [](QWidget& j, const Mundo&) { Filtro(j, "chkCliente"); }},
    {"TForm_Cadastro_ChequeReceber", "edtBancoFiltro", "edtBancoFiltro_NOME", "", &Mundo::banco,
     [](QWidget& j, const Mundo&) { Filtro(j, "chkBanco"); }},
    {"TForm_Cadastro_ChequePagar", "edtFavorecidoFiltro", "edtFavorecidoFiltro_NOME", "", &Mundo::pessoa,
     [](QWidget& j, const Mundo&) { Filtro(j, "chkFavorecido"); }},
    {"TForm_cadastro_TituloPagar", "CODEXFORNECEDOR_VALOR", "CODEXFORNECEDOR_VALOR_NOME", "", &Mundo::pessoa,
     [](QWidget& j, const Mundo&) { Filtro(j, "CODEXFORNECEDOR"); }},
    {"TForm_cadastro_TituloReceber", "CODEXCLIENTE_VALOR", "lblNomeClienteFiltro", "", &Mundo::pessoa,
     [](QWidget& j, const Mundo&) { Filtro(j, "CODEXCLIENTE"); }},
    // A production line: the product it makes, then an input of it.
    {"TForm_Cadastro_Producao", "edtProduto", "edtNomeProduto", "", &Mundo::composto,
     [](QWidget& j, const Mundo&) { Clica(j, "btnIncluirProduto"); },
     [](QWidget& j) {
       return static_cast<qv::estoque::TForm_Cadastro_Producao&>(j).cdsProducaoProduto.FieldByName("CODPRODUTO")
           .AsString();
     }},
    {"TForm_Cadastro_Producao", "edtCodigoProdutoInsumo", "edtNomeInsumo", "", &Mundo::produto,
     [](QWidget& j, const Mundo& m) {
       Clica(j, "btnIncluirProduto");
       auto* p = j.findChild<QLineEdit*>(QStringLiteral("edtProduto"));
       ASSERT_NE(p, nullptr);
       p->setText(QString::fromStdString(m.composto.codigo));
       emit p->returnPressed();
       QApplication::processEvents();
       Clica(j, "btnIncluirItem");
     },
     [](QWidget& j) {
       return static_cast<qv::estoque::TForm_Cadastro_Producao&>(j).cdsProducaoProdutoItem.FieldByName("CODPRODUTO")
           .AsString();
     }},
    // The use-and-consumption withdrawal: who took it out, and the search's filter by that employee.
    {"TForm_Movimento_ControleUsoConsumo", "edtbtnCodExFuncionario", "edtNomeFuncionario", "", &Mundo::pessoa, {},
     [](QWidget& j) { return Cabecalho(j, "RETIRADOPOR"); }},
    {"TForm_Movimento_ControleUsoConsumo", "edtbtnFiltroCodExRetiradoPor", "edtFiltroNomeRetiradoPor", "",
     &Mundo::pessoa, [](QWidget& j, const Mundo&) { Filtro(j, "cbFiltraRetiradoPor"); }},
};

class CodigosComNomeTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    // The program's windows and classes first: the register fixture then maps and connects them.
    qv::app::RegistraJanelasPrograma();
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ui_->defaultAnswer = true;
    // A code the window did not take opens the register's search: closed, and named in the failure.
    fechaModais_.setInterval(50);
    QObject::connect(&fechaModais_, &QTimer::timeout, [this] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        modais_ << m->windowTitle();
        m->close();
      }
    });
    fechaModais_.start();
  }
  void TearDown() override {
    fechaModais_.stop();
    aberta_.reset();
    JanelasDbTest::TearDown();
  }

  // A row of `classe` written through the record layer, as its register window writes it.
  Alvo Insere(const char* classe, const char* nome, std::initializer_list<std::pair<const char*, Variant>> campos,
               const char* campoNome = "DESCRICAO", const char* campoCodigo = "CODIGOEXTERNO") {
    auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    o->SetCampo(campoNome, nome);
    for (const auto& [k, v] : campos) o->SetCampo(k, v);
    try {
      o->Insere();
    } catch (const std::exception& x) {
      ADD_FAILURE() << classe << " not written: " << x.what() << " " << mensagens_ << Caixas().toStdString();
      return {};
    } catch (...) {
      ADD_FAILURE() << classe << " not written: " << mensagens_;
      return {};
    }
    o->Read();
    return {o->GetCampo(campoCodigo).AsString(), nome, o->GetCampo("CODIGO").AsString()};
  }

  Mundo Semeia() {
    const Variant empresa(empresa_), rede(rede_);
    Mundo m;
    m.grupo = Insere("TGrupo", "BEBIDAS", {{"REDE", rede}, {"CODEMPRESA", empresa}});
    m.subgrupo = Insere("TSubGrupo", "REFRIGERANTES", {{"CODGRUPO", Variant(m.grupo.chave)}, {"CODEMPRESA", empresa}},
                        "DESCRICAO", "CODEXSUBGRUPO");
    m.marca = Insere("TMarca", "MARCA BOA", {{"CODREDE", rede}});
    m.fabricante = Insere("TFabricante", "FABRICA BOA", {{"CODREDE", rede}});
    m.setor = Insere("TSetor", "COZINHA", {{"CODEMPRESA", empresa}});
    m.funcao = Insere("TFuncao", "VENDEDOR", {});
    m.tabela = Insere("TProdutoPreco", "ATACADO", {});
    m.tipoVeiculo = Insere("TTipoVeiculo", "TRUCK", {{"CODEMPRESA", empresa}});
    m.plano = Insere("TPlanoContaContabil", "CAIXA GERAL",
                     {{"CODIGOPLANO", Variant("1.1.01")}, {"PLANOCONTAPAI", Variant(0)}, {"NIVEL", Variant(1)},
                      {"TIPO", Variant("A")}, {"DATAINCLUSAO", Variant(qv::data::Date::Hoje())},
                      {"PERMITEEXCLUIR", Variant("S")}, {"NATUREZAOPERACAO", Variant("01")},
                      {"CODEMPRESA", empresa}, {"IND_TIPO", Variant("A")}},
                     "DESCRICAO", "CODIGOPLANO");
    // One person in every role the code fields look up: client, supplier, employee, carrier.
    {
      auto p = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
      for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"NOME", Variant("JOSE DE TODOS OS PAPEIS")}, {"ATIVA", Variant("S")}, {"TIPOPESSOA", Variant("J")},
               {"CLIENTE", Variant("S")}, {"FORNECEDOR", Variant("S")}, {"FUNCIONARIO", Variant("S")},
               {"TRANSPORTADOR", Variant("S")}})
        p->SetCampo(k, v);
      auto j = std::shared_ptr<TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TPessoaJuridica"));
      j->SetCampo("CNPJ", "11.222.333/0001-81");
      j->SetCampo("RAZAOSOCIAL", "JOSE LTDA");
      p->AddItem(j);
      auto c = std::shared_ptr<TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TCliente"));
      p->AddItem(c);
      p->Insere("CODIGO", "CODPESSOA");
      p->Read();
      m.pessoa = {p->GetCampo("CODIGOEXTERNO").AsString(), "JOSE DE TODOS OS PAPEIS", p->GetCampo("CODIGO").AsString()};
      m.instituicao = m.pessoa;
      // A person who is a supplier only.
      auto f = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
      for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"NOME", Variant("MARIA SO FORNECE")}, {"ATIVA", Variant("S")}, {"TIPOPESSOA", Variant("J")},
               {"CLIENTE", Variant("N")}, {"FORNECEDOR", Variant("S")}})
        f->SetCampo(k, v);
      auto fj = std::shared_ptr<TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TPessoaJuridica"));
      fj->SetCampo("CNPJ", "11.444.777/0001-61");
      fj->SetCampo("RAZAOSOCIAL", "MARIA LTDA");
      f->AddItem(fj);
      f->Insere("CODIGO", "CODPESSOA");
      qv::core::TClasseBase lida("TPessoa");
      lida.SetFiltro("NOME", qv::core::tcIgual, Variant("MARIA SO FORNECE"));
      lida.Read();
      m.soFornecedor = {lida.GetCampo("CODIGOEXTERNO").AsString(), "MARIA SO FORNECE", lida.GetCampo("CODIGO").AsString()};
    }
    {
      qv::registers::TProduto p;
      const std::pair<const char*, Variant> v[] = {
          {"DESCRICAO", Variant("GUARANA 2L")}, {"PRECO", Variant(10.0)},        {"CUSTO", Variant(4.0)},
          {"ATIVO", Variant("S")},              {"CODUNIDADEENTRADA", Variant(1)}, {"CODUNIDADESAIDA", Variant(1)},
          {"CODGRUPO", Variant(m.grupo.chave)}, {"FATOR", Variant(1.0)},         {"CODCFOPENTRADA", Variant(1)},
          {"CODCFOPSAIDA", Variant(242)},       {"CODORIGEMCSTENTRADA", Variant(1)}, {"CODORIGEMCSTSAIDA", Variant(1)},
          {"CODCSTENTRADA", Variant(1)},        {"ALIQUOTAICMS", Variant(18.0)}, {"CODNCM", Variant(1)},
          {"FATORMULTDIV", Variant("M")},       {"PERCENTUALREDBC", Variant(0.0)}, {"TIPO", Variant(1)},
          {"GERAPRODUCAOAUTOMATICA", Variant("N")}, {"GRADE", Variant("N")}};
      for (const auto& [k, x] : v) p.SetCampo(k, x);
      p.Insere();
      p.Read();
      m.produto = {p.GetCampo("CODIGOEXTERNO").AsString(), "GUARANA 2L", p.GetCampo("CODIGO").AsString()};
      // A product made of others (kind 4), the one a production line makes.
      qv::registers::TProduto c;
      for (const auto& [k, x] : v) c.SetCampo(k, x);
      c.SetCampo("DESCRICAO", Variant("KIT FESTA"));
      c.SetCampo("TIPO", Variant(4));
      c.Insere();
      // Read back by its key: the record's own read finds the network's first product.
      qv::core::TClasseBase kit("TProduto");
      kit.SetFiltro("CODIGO", qv::core::tcIgual,
                    Variant(std::stoll(Valor("SELECT max(pro_cd_produto) FROM produto WHERE pro_ds_nome = 'KIT FESTA'"))));
      kit.Read();
      m.composto = {kit.GetCampo("CODIGOEXTERNO").AsString(), "KIT FESTA", kit.GetCampo("CODIGO").AsString()};
      // Ten in a stock location of the company, as a manual entry puts them.
      const Alvo local = Insere("TLocalEstoque", "DEPOSITO",
                                {{"PRINCIPAL", Variant("S")}, {"CODEMPRESA", empresa}, {"ATIVO", Variant("S")}});
      qv::estoque::TControleEstoque::BaixaEstoque(
          qv::estoque::TEstoqueManual{std::stoll(m.produto.chave), std::stoll(local.chave), 10});
    }
    // Reference rows every installation holds: a state by its abbreviation, a bank by its clearing code.
    m.estado = {"ES", Valor("SELECT est_ds_estado FROM auxiliares.estado WHERE est_ds_uf = 'ES'"),
                Valor("SELECT est_cd_est FROM auxiliares.estado WHERE est_ds_uf = 'ES'")};
    m.banco = {"001", Valor("SELECT ban_ds_nome FROM auxiliares.banco WHERE ban_ds_numero = '001'"),
               Valor("SELECT ban_cd_banco FROM auxiliares.banco WHERE ban_ds_numero = '001'")};
    m.cnae = {Valor("SELECT min(can_cd_cnae) FROM auxiliares.cnae_tipo"), "", ""};
    m.cnae.nome = Valor("SELECT can_ds_descricao FROM auxiliares.cnae_tipo WHERE can_cd_cnae = " + m.cnae.codigo);
    m.servico = {Valor("SELECT min(sev_ds_numero) FROM auxiliares.servico_tipo"), "", ""};
    m.servico.nome = Valor("SELECT left(sev_ds_descricao, 60) FROM auxiliares.servico_tipo WHERE sev_ds_numero = '" +
                           m.servico.codigo + "'");
    m.servico.chave =
        Valor("SELECT sev_cd_servicotipo FROM auxiliares.servico_tipo WHERE sev_ds_numero = '" + m.servico.codigo + "'");
    m.centro = Insere("TCentroCusto", "ADMINISTRATIVO", {{"ATIVO", Variant("S")}, {"FIXO", Variant("N")},
                                                         {"CODEMPRESA", empresa}});
    // A card administrator pays into an account of the company.
    const Alvo conta = Insere("TConta", "CAIXA DA LOJA",
                              {{"ATIVO", Variant("S")}, {"SALDOATUAL", Variant(0.0)}, {"CODEMPRESA", empresa},
                               {"CONTABANCARIA", Variant("N")}, {"GERABOLETO", Variant("N")}});
    m.administradora = Insere(
        "TAdministradora", "CARTAO BOM",
        {{"CODIGOEXTERNO", Variant(71)},{"CONTA", Variant(std::int64_t{std::stoll(conta.chave)})},
         {"CODFORNECEDOR", Variant(std::int64_t{std::stoll(m.pessoa.chave)})}, {"TIPOCARTAO", Variant("C")},
         {"ATIVO", Variant("S")}, {"CODEMPRESA", empresa}, {"DIASPAGAMENTO", Variant(30)}});
    // The fixture's own town, typed by its code.
    m.municipio.chave = m.municipio.codigo = std::to_string(municipio_);
    m.municipio.nome = Valor("SELECT mun_ds_municipio FROM auxiliares.municipio WHERE mun_cd_municipio = " +
                             m.municipio.chave);
    return m;
  }

  // The window as its ribbon button opens it, on a new record.
  QWidget* Abre(const char* classe) {
    aberta_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto entrada = qv::core::gui::TRegistroJanelas::Busca(classe);
    if (!entrada) return nullptr;
    QWidget* j = nullptr;
    qv::ui::guarded([&] { j = entrada->fabrica(nullptr); });
    if (!j) return nullptr;
    aberta_.reset(j);
    j->resize(1024, 640);
    j->show();
    j->activateWindow();
    QApplication::processEvents();
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(j))
      qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
    QApplication::processEvents();
    return j;
  }

  // The window as its ribbon button opens it, ready for typing: on a new record, or on the logged
  // company's record where the window keeps one record (the company's settings) and edits it.
  QPointer<QWidget> AbreParaDigitar(const char* classe) {
    QPointer<QWidget> j = Abre(classe);
    if (!j || !j->isVisible()) return nullptr;
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(j.data());
        cadastro && !cadastro->Incluindo) {
      if (cadastro->cdsPesquisa.Active() && cadastro->cdsPesquisa.FindField("CODIGO"))
        cadastro->cdsPesquisa.Locate("CODIGO", {Variant(empresa_)});
      qv::ui::guarded([&] { cadastro->BT_EDITARClick(); });
      QApplication::processEvents();
    }
    return j;
  }

  std::unique_ptr<QWidget> aberta_;
  QTimer fechaModais_;
  QStringList modais_;
};

TEST_F(CodigosComNomeTest, EveryCodeWithANameBesideItIsTakenByEnterAndByTab) {
  const Mundo mundo = Semeia();
  for (const auto& c : kCasos) ASSERT_FALSE((mundo.*c.linha).codigo.empty()) << c.janela << " " << c.editor;
  for (const auto& c : kCasos)
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
      SCOPED_TRACE(std::string(c.janela) + " " + c.editor + (tecla == Qt::Key_Tab ? " + Tab" : " + Enter"));
      // Each case on its own: a failure names its field, and the next case still runs.
      [&] {
        const Alvo& linha = mundo.*c.linha;
        ui_->clear();
        modais_.clear();
        QWidget* j = Abre(c.janela);
        ASSERT_NE(j, nullptr) << Caixas().toStdString();
        if (c.prepara) {
          c.prepara(*j, mundo);
          QApplication::processEvents();
        }
        auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(c.editor));
        auto* nome = j->findChild<QWidget*>(QString::fromLatin1(c.nome));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(nome, nullptr);
        MostraAte(e);
        ASSERT_TRUE(e->isVisible() && e->isEnabled() && !e->isReadOnly()) << "the code cannot be typed";
        j->activateWindow();
        e->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(e->hasFocus()) << "focus on " << (QApplication::focusWidget()
                                                         ? QApplication::focusWidget()->objectName().toStdString()
                                                         : std::string("nothing"));
        e->selectAll();
        QTest::keyClicks(e, QString::fromStdString(linha.codigo));
        QTest::keyClick(e, tecla);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(Mostra(*nome), linha.nome)
            << Caixas().toStdString() << " opened: " << modais_.join(QStringLiteral(", ")).toStdString();
        // The code stays as typed: the record's inner key in its place would look up another row.
        EXPECT_EQ(e->text().toStdString(), linha.codigo);
        std::string salvo;
        if (c.salvo) {
          salvo = c.salvo(*j);
        } else if (*c.chave) {
          auto* ligado = dynamic_cast<qv::core::gui::DbControl*>(nome);
          ASSERT_TRUE(ligado && ligado->DataSet()) << "the name editor is bound to the saved record";
          salvo = ligado->DataSet()->FieldByName(c.chave).AsString();
        } else {
          return;
        }
        EXPECT_EQ(salvo, linha.chave);
      }();
    }
}

// The read-only editor laid out right after `e` in its row (past its search button): the name a
// code field shows. Null where `e` has none.
QLineEdit* NomeAoLado(QLineEdit* e) {
  std::function<QLineEdit*(QLayout*)> procura = [&](QLayout* l) -> QLineEdit* {
    if (!l) return nullptr;
    for (int i = 0; i < l->count(); ++i) {
      QLayoutItem* item = l->itemAt(i);
      if (item->widget() == e) {
        for (int k = i + 1; k < l->count() && k <= i + 2; ++k) {
          QWidget* w = l->itemAt(k)->widget();
          if (qobject_cast<QToolButton*>(w)) continue;
          auto* nome = qobject_cast<QLineEdit*>(w);
          return nome && (nome->isReadOnly() || nome->focusPolicy() == Qt::NoFocus) ? nome : nullptr;
        }
        return nullptr;
      }
      if (QLineEdit* r = procura(item->layout())) return r;
    }
    return nullptr;
  };
  return e->parentWidget() ? procura(e->parentWidget()->layout()) : nullptr;
}

// Every window of the ribbon (or of its tab `aba` alone), as its button opens it.
template <class F>
void CadaJanelaDaFaixa(F&& f, const char* aba = nullptr) {
  std::set<std::string> vistas;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != qv::app::TAcaoComando::AbreJanela && c.acao != qv::app::TAcaoComando::AbreJanelaModalLivre) continue;
    if (aba && std::string_view(c.aba) != aba) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    f(c.janela);
  }
}

// Found by the test: every editable field of every window of the ribbon with a read-only name laid
// beside it. A code typed and Tab must do what the same code and Enter do (fill the name, or say the
// code is unknown, or open the register's search): Tab first, so that a name Enter filled cannot
// stand for one Tab never looked up.
TEST_F(CodigosComNomeTest, EveryFieldWithANameBesideItAnswersTabAsItAnswersEnter) {
  Semeia();
  int janelas = 0, campos = 0;
  QStringList falhas;
  CadaJanelaDaFaixa([&](const char* classe) {
    QPointer<QWidget> j = AbreParaDigitar(classe);
    if (!j) return;
    std::vector<QPointer<QLineEdit>> achados;
    for (auto* e : j->findChildren<QLineEdit*>())
      if (!e->isReadOnly() && e->focusPolicy() != Qt::NoFocus && NomeAoLado(e)) achados.emplace_back(e);
    if (!achados.empty()) ++janelas;
    for (const QPointer<QLineEdit>& e : achados) {
      if (!j || !e) break;
      MostraAte(e);
      if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
      QLineEdit* nome = NomeAoLado(e);
      if (!nome) continue;
      ++campos;
      auto resposta = [&](Qt::Key tecla) {
        ui_->clear();
        modais_.clear();
        j->activateWindow();
        e->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("1"));
        QTest::keyClick(e, tecla);
        QApplication::processEvents();
        QApplication::processEvents();
        QString r = QStringLiteral("name \"") + (nome ? nome->text() : QString()) + "\"; windows " +
                    modais_.join(',') + "; messages " + Caixas();
        return r;
      };
      const QString tab = resposta(Qt::Key_Tab);
      if (!j || !e) break;
      // A box the window closed meanwhile (a setting that another one turns off) takes no Enter.
      if (!e->isEnabled() || e->isReadOnly()) continue;
      const QString enter = resposta(Qt::Key_Return);
      if (tab != enter)
        falhas << QString::fromLatin1(classe) + " " + e->objectName() + ": Tab gives " + tab + " | Enter gives " + enter;
    }
  });
  std::cout << janelas << " windows, " << campos << " fields with a name beside them\n";
  EXPECT_GT(campos, 0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " fields:\n" << falhas.join('\n').toStdString();
}

// The layout of `pai` (or one nested in it) that holds `w`.
QLayout* LayoutCom(QLayout* l, QWidget* w) {
  if (!l) return nullptr;
  for (int i = 0; i < l->count(); ++i) {
    if (l->itemAt(i)->widget() == w) return l;
    if (QLayout* r = LayoutCom(l->itemAt(i)->layout(), w)) return r;
  }
  return nullptr;
}

bool SoLeituraNome(QWidget* w) {
  auto* e = qobject_cast<QLineEdit*>(w);
  return e && (e->isReadOnly() || e->focusPolicy() == Qt::NoFocus);
}

// A code box of the house and the name it fills: an editable box with a look-up button (at its end,
// beside it, or in the box that holds it with its button) or marked as the house's code box, and a
// read-only name laid after it in its row, or in the next row of its form when that row has no caption.
struct CaixaCodigo {
  QPointer<QLineEdit> codigo;
  QPointer<QLineEdit> nome;
};
std::optional<CaixaCodigo> ComoCaixaCodigo(QLineEdit* e) {
  if (e->isReadOnly() || e->focusPolicy() == Qt::NoFocus) return std::nullopt;
  bool botao = e->property("qvCaixaCodigo").toBool() || e->findChild<QToolButton*>() != nullptr;
  QWidget* linha = e;
  // The box holding the code and its button alone stands for both in the window's layout.
  if (QWidget* caixa = e->parentWidget(); caixa && !caixa->isWindow() && caixa->layout()) {
    const auto filhos = caixa->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const bool soBotoes = std::all_of(filhos.begin(), filhos.end(),
                                      [&](QWidget* w) { return w == e || qobject_cast<QToolButton*>(w); });
    if (soBotoes && filhos.size() > 1) {
      botao = true;
      linha = caixa;
    }
  }
  QLayout* l = linha->parentWidget() ? LayoutCom(linha->parentWidget()->layout(), linha) : nullptr;
  if (!l) return std::nullopt;
  QWidget* nome = nullptr;
  if (auto* f = qobject_cast<QFormLayout*>(l)) {
    int r = -1;
    QFormLayout::ItemRole papel{};
    f->getWidgetPosition(linha, &r, &papel);
    if (r >= 0 && r + 1 < f->rowCount() && papel == QFormLayout::FieldRole) {
      QLayoutItem* rotulo = f->itemAt(r + 1, QFormLayout::LabelRole);
      auto* legenda = rotulo ? qobject_cast<QLabel*>(rotulo->widget()) : nullptr;
      QLayoutItem* campo = f->itemAt(r + 1, QFormLayout::FieldRole);
      if ((!rotulo || (legenda && legenda->text().trimmed().isEmpty())) && campo) nome = campo->widget();
    }
  } else if (auto* g = qobject_cast<QGridLayout*>(l)) {
    int r = 0, c = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(linha), &r, &c, &rs, &cs);
    for (int k = c + cs; k < g->columnCount() && k <= c + cs + 1 && !nome; ++k) {
      QLayoutItem* item = g->itemAtPosition(r, k);
      if (item && qobject_cast<QToolButton*>(item->widget())) botao = true;
      else if (item) nome = item->widget();
    }
  } else {
    for (int k = l->indexOf(linha) + 1; k < l->count() && !nome; ++k) {
      QWidget* w = l->itemAt(k)->widget();
      if (qobject_cast<QToolButton*>(w)) botao = true;
      else if (w) nome = w;
    }
  }
  if (!botao || !SoLeituraNome(nome)) return std::nullopt;
  return CaixaCodigo{e, static_cast<QLineEdit*>(nome)};
}

// The caption a window gives box `w`: the label naming it as buddy, its form row's, or the label laid
// just before it (left of it in its grid or row, or above it in its grid's column).
QString LegendaDe(QWidget* w) {
  for (const QLabel* l : w->window()->findChildren<QLabel*>())
    if (l->buddy() == w) return l->text();
  QLayout* l = w->parentWidget() ? LayoutCom(w->parentWidget()->layout(), w) : nullptr;
  auto texto = [](QLayoutItem* item) {
    auto* legenda = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return legenda ? legenda->text() : QString();
  };
  QString t;
  if (auto* f = qobject_cast<QFormLayout*>(l)) {
    if (auto* legenda = qobject_cast<QLabel*>(f->labelForField(w))) t = legenda->text();
  } else if (auto* g = qobject_cast<QGridLayout*>(l)) {
    int r = 0, c = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(w), &r, &c, &rs, &cs);
    if (c > 0) t = texto(g->itemAtPosition(r, c - 1));
    if (t.isEmpty() && r > 0) t = texto(g->itemAtPosition(r - 1, c));
  } else if (l && l->indexOf(w) > 0) {
    t = texto(l->itemAt(l->indexOf(w) - 1));
  }
  return t.remove(QLatin1Char('&')).trimmed();
}

// The panels a window opens for a line of its document (an item, an instalment) by a button of its
// own, as the user starts a line: each such button ("Incluir", "Inserir", "Novo", "Adicionar") shown
// and enabled on the window's pages, and not the ribbon's own.
std::vector<QPointer<QAbstractButton>> BotoesDeLinha(QWidget& j) {
  static const QRegularExpression inclui(QStringLiteral("^(Incluir|Inserir|Novo|Adicionar)( Item)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
  std::vector<QPointer<QAbstractButton>> botoes;
  for (auto* b : j.findChildren<QAbstractButton*>()) {
    if (b->objectName().startsWith(QStringLiteral("BT_")) || qobject_cast<QToolButton*>(b)) continue;
    if (inclui.match(b->text().remove(QLatin1Char('&')).trimmed()).hasMatch()) botoes.emplace_back(b);
  }
  return botoes;
}

// The open line given up, as the user leaves it unsaved: its "Cancelar" clicked.
void DesisteDaLinha(QWidget& j) {
  for (auto* cancela : j.findChildren<QPushButton*>())
    if (cancela->text().remove(QLatin1Char('&')) == QStringLiteral("Cancelar") && cancela->isVisibleTo(&j) &&
        cancela->isEnabled()) {
      qv::ui::guarded([&] { cancela->click(); });
      QApplication::processEvents();
      return;
    }
}

// Opens the line panel of button `b` (its page brought forward, then a click); false where the button
// is not there for the user.
bool AbreLinha(QWidget& j, QAbstractButton* b) {
  if (!b) return false;
  MostraAte(b);
  if (!b->isVisibleTo(&j) || !b->isEnabled()) return false;
  qv::ui::guarded([&] { b->click(); });
  QApplication::processEvents();
  QApplication::processEvents();
  return true;
}

// Found by the test: every code box of every window of the ribbon, typed a code that names no row and
// left by Enter, by Tab and by a click on "Salvar". Each must say so naming its field ("… não
// encontrado") and keep nothing: no name, and no code in the box or in the field the record saves.
TEST_F(CodigosComNomeTest, EveryCodeBoxSaysACodeThatNamesNoRowAndKeepsNothing) {
  const QString ninguem = QStringLiteral("987654");
  int janelas = 0, caixas = 0;
  QStringList falhas;
  std::set<std::string> vistas;
  CadaJanelaDaFaixa([&](const char* classe) {
    QPointer<QWidget> j = AbreParaDigitar(classe);
    if (!j) return;
    // The boxes of a line panel (an item) are typed once a button of the window opens it: those not
    // reached yet, each time, then the line given up.
    std::set<QLineEdit*> tentadas;
    bool contada = false;
    auto varre = [&](bool linha) {
    std::vector<CaixaCodigo> achadas;
    for (auto* e : j->findChildren<QLineEdit*>())
      if (auto c = ComoCaixaCodigo(e); c && !tentadas.contains(e)) achadas.push_back(*c);
    for (const CaixaCodigo& c : achadas) {
      if (!j || !c.codigo || !c.nome) break;
      MostraAte(c.codigo);
      if (!c.codigo->isVisible() || !c.codigo->isEnabled() || c.codigo->isReadOnly()) continue;
      tentadas.insert(c.codigo);
      ++caixas;
      if (!contada) ++janelas;
      contada = true;
      vistas.insert(std::string(classe) + " " + c.codigo->objectName().toStdString());
      // The line's own save names the line still open: Enter and Tab there.
      for (const char* como : {"Enter", "Tab", linha ? "" : "Salvar"}) {
        if (!*como) continue;
        if (!j || !c.codigo) break;
        auto* salvar = j->findChild<QAbstractButton*>(QStringLiteral("btnSalvar"));
        if (std::string_view(como) == "Salvar" && !(salvar && salvar->isVisible() && salvar->isEnabled())) continue;
        ui_->clear();
        modais_.clear();
        j->activateWindow();
        c.codigo->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // A box the window closed meanwhile (a setting that another one turns off) is not typed into.
        if (!c.codigo->isEnabled() || c.codigo->isReadOnly()) continue;
        c.codigo->selectAll();
        // Within what the box's field holds (a bank's clearing code has three digits).
        QString codigo = ninguem;
        if (auto* ligado = dynamic_cast<qv::core::gui::DbControl*>(c.codigo.data());
            ligado && ligado->Campo() && ligado->Campo()->Size() >= 3 && ligado->Campo()->Size() < codigo.size())
          codigo = QString(ligado->Campo()->Size(), QLatin1Char('9'));
        QTest::keyClicks(c.codigo, codigo);
        // The box stays open to the keys that reach it: a window's rule of what is editable does
        // not close it at its own first key.
        if (!c.codigo->isEnabled() || c.codigo->isReadOnly()) {
          falhas << QString::fromLatin1(classe) + " " + c.codigo->objectName() + " + " + como + ": closed as it was typed into";
          continue;
        }
        // A plate's box takes letters where its mask asks for them.
        auto alfanumerico = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))); };
        if (!alfanumerico(c.codigo->text()).contains(codigo)) {
          codigo = QStringLiteral("ZZZ9Z99");
          c.codigo->selectAll();
          QTest::keyClicks(c.codigo, codigo);
        }
        if (std::string_view(como) == "Enter") QTest::keyClick(c.codigo, Qt::Key_Return);
        else if (std::string_view(como) == "Tab") QTest::keyClick(c.codigo, Qt::Key_Tab);
        else salvar->click();
        QApplication::processEvents();
        QApplication::processEvents();
        if (!j || !c.codigo || !c.nome) {
          falhas << QString::fromLatin1(classe) + " + " + como + ": the window closed";
          break;
        }
        QStringList errado;
        // Said as the code not found, or as why it cannot be looked up (a sub-group with no group).
        static const QRegularExpression diz(QStringLiteral("não (encontrad|localizad)|inválid"),
                                            QRegularExpression::CaseInsensitiveOption);
        if (!Caixas().contains(diz)) errado << "no \"não encontrado\" said";
        if (!c.nome->text().trimmed().isEmpty()) errado << "name \"" + c.nome->text() + "\"";
        if (alfanumerico(c.codigo->text()).contains(codigo)) errado << "the box keeps the code";
        if (auto* ligado = dynamic_cast<qv::core::gui::DbControl*>(c.codigo.data()); ligado && ligado->Campo() &&
            QString::fromStdString(ligado->Campo()->AsString()).contains(codigo))
          errado << "the record keeps the code";
        if (!errado.isEmpty())
          falhas << QString::fromLatin1(classe) + " " + c.codigo->objectName() + " + " + como + ": " +
                        errado.join(", ") + "; messages " + Caixas() + "; windows " + modais_.join(',');
      }
    }
    };
    varre(false);
    for (const QPointer<QAbstractButton>& b : BotoesDeLinha(*j)) {
      if (!j || !AbreLinha(*j, b) || !j) continue;
      varre(true);
      if (j) DesisteDaLinha(*j);
    }
  });
  std::cout << janelas << " windows, " << caixas << " code boxes\n";
  // The NFS-e's intermediary sits with its name in the row under it, and the entry invoice's product
  // in the item panel its "Incluir" opens: the sweep must find them.
  EXPECT_TRUE(vistas.contains("TForm_Cadastro_NFSe edtCodIntermediario"));
  EXPECT_TRUE(vistas.contains("TForm_Cadastro_NotasEntrada edtbtnCodProduto"));
  // The withdrawal's employee sits with its look-up button in one cell, its name in the next.
  EXPECT_TRUE(vistas.contains("TForm_Movimento_ControleUsoConsumo edtbtnCodExFuncionario"));
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " cases:\n" << falhas.join('\n').toStdString();
}

// Where an Enter's own handling put the focus: the field it was typed in answers first (a code's
// look-up), and the focus it leaves is read when the key reaches the field's parents, before a window
// moves it on; a key the field kept reaches no parent, and the focus is read once it returns.
class FocoDoEnter final : public QObject {
 public:
  explicit FocoDoEnter(QWidget* campo) : campo_(campo) { qApp->installEventFilter(this); }
  ~FocoDoEnter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    if (alvo == campo_) {
      evento_ = e;
    } else if (e == evento_ && !lido_ && alvo->isWidgetType() && static_cast<QWidget*>(alvo)->isAncestorOf(campo_)) {
      foco_ = QApplication::focusWidget();
      lido_ = true;
    }
    return false;
  }
  // The focus as the field's own handling left it.
  QWidget* Foco() const { return lido_ ? foco_.data() : QApplication::focusWidget(); }

 private:
  QPointer<QWidget> campo_, foco_;
  const QEvent* evento_ = nullptr;
  bool lido_ = false;
};

// Found by the test: every code box of every window of the ribbon (and of the line panels its buttons
// open), typed a code that names a row seeded for it and left by Enter. Where the box's look-up put
// the focus somewhere of its own (the quantity after a product), the focus stays there once the Enter
// is over, and the next key typed goes there; it is not moved on again as Tab.
TEST_F(CodigosComNomeTest, EveryCodeBoxWhoseEnterPutsTheFocusSomewhereKeepsItThereForTheNextKeys) {
  const Mundo mundo = Semeia();
  QStringList codigos;
  for (const Alvo* a : {&mundo.produto, &mundo.composto, &mundo.pessoa, &mundo.soFornecedor, &mundo.grupo,
                        &mundo.subgrupo, &mundo.marca, &mundo.fabricante, &mundo.setor, &mundo.funcao, &mundo.tabela,
                        &mundo.tipoVeiculo, &mundo.banco, &mundo.plano, &mundo.centro, &mundo.administradora,
                        &mundo.municipio, &mundo.cnae, &mundo.servico, &mundo.estado})
    if (!a->codigo.empty() && !codigos.contains(QString::fromStdString(a->codigo)))
      codigos << QString::fromStdString(a->codigo);
  int achadas = 0;
  QStringList casos, falhas;
  CadaJanelaDaFaixa([&](const char* classe) {
    QPointer<QWidget> j = AbreParaDigitar(classe);
    if (!j) return;
    std::set<QLineEdit*> tentadas;
    auto varre = [&] {
      std::vector<CaixaCodigo> caixas;
      for (auto* e : j->findChildren<QLineEdit*>())
        if (auto c = ComoCaixaCodigo(e); c && !tentadas.contains(e)) caixas.push_back(*c);
      for (const CaixaCodigo& c : caixas) {
        if (!j || !c.codigo || !c.nome) break;
        MostraAte(c.codigo);
        if (!c.codigo->isVisible() || !c.codigo->isEnabled() || c.codigo->isReadOnly()) continue;
        tentadas.insert(c.codigo);
        // The first seeded code the box names a row by: its name shown beside it.
        for (const QString& codigo : codigos) {
          if (!j || !c.codigo || !c.nome || !c.codigo->isEnabled() || c.codigo->isReadOnly()) break;
          ui_->clear();
          modais_.clear();
          j->activateWindow();
          c.codigo->setFocus(Qt::OtherFocusReason);
          QApplication::processEvents();
          c.codigo->selectAll();
          QTest::keyClicks(c.codigo, codigo);
          QWidget* foco = nullptr;
          {
            FocoDoEnter espia(c.codigo);
            QTest::keyClick(c.codigo, Qt::Key_Return);
            foco = espia.Foco();
          }
          QPointer<QWidget> proprio = foco;
          QApplication::processEvents();
          QApplication::processEvents();
          if (!j || !c.codigo || !c.nome) break;
          if (c.nome->text().trimmed().isEmpty() || !modais_.isEmpty()) continue;
          ++achadas;
          if (!proprio || proprio == c.codigo || !j->isAncestorOf(proprio)) break;
          const QString caso = QString::fromLatin1(classe) + " " + c.codigo->objectName() + " -> " + proprio->objectName();
          casos << caso;
          QWidget* agora = QApplication::focusWidget();
          if (agora != proprio) {
            falhas << caso + ": the focus went on to " + (agora ? agora->objectName() : QStringLiteral("nothing"));
            break;
          }
          // The next key typed lands where the look-up put the focus.
          auto texto = [&] {
            if (auto* l = qobject_cast<QLineEdit*>(proprio.data())) return l->text();
            if (auto* n = qobject_cast<QAbstractSpinBox*>(proprio.data())) return n->text();
            return QString();
          };
          const QString antes = texto();
          QTest::keyClicks(agora, QStringLiteral("7"));
          if (proprio && (qobject_cast<QLineEdit*>(proprio.data()) || qobject_cast<QAbstractSpinBox*>(proprio.data())) &&
              (texto() == antes || !texto().contains(QLatin1Char('7'))))
            falhas << caso + ": the key typed next did not reach it (\"" + antes + "\" -> \"" + texto() + "\")";
          break;
        }
      }
    };
    varre();
    for (const QPointer<QAbstractButton>& b : BotoesDeLinha(*j)) {
      if (!j || !AbreLinha(*j, b) || !j) continue;
      varre();
      if (j) DesisteDaLinha(*j);
    }
  });
  std::cout << achadas << " code boxes took a code; the Enter put the focus of its own in " << casos.size()
            << ":\n  " << casos.join(QStringLiteral("\n  ")).toStdString() << "\n";
  EXPECT_FALSE(casos.isEmpty()) << "no box whose look-up puts the focus somewhere was found";
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " boxes:\n" << falhas.join('\n').toStdString();
}

// Every page of every tab widget of `j` brought forward in turn, `f` run on each (and once first).
void CadaPagina(QWidget& j, const std::function<void()>& f) {
  f();
  for (QPointer<QTabWidget> abas : j.findChildren<QTabWidget*>()) {
    if (!abas) continue;
    MostraAte(abas);
    if (!abas->isVisibleTo(&j)) continue;
    const int atual = abas->currentIndex();
    for (int i = 0; i < abas->count() && abas; ++i) {
      if (!abas->isTabEnabled(i) || !abas->isTabVisible(i)) continue;
      qv::ui::guarded([&] { abas->setCurrentIndex(i); });
      QApplication::processEvents();
      if (abas) f();
    }
    if (abas) qv::ui::guarded([&] { abas->setCurrentIndex(atual); });
  }
}

// Found by the test: every box of every window of the ribbon that shows an amount the user does not
// type (a product's cost and price beside an item, a computed total), on every page, on a new record
// and with each line panel its buttons open. An amount reads as money, "R$ 0,00", as the house's
// editors and grids show it, never as a plain "0,00" that could be a quantity or a rate.
TEST_F(CodigosComNomeTest, EveryAmountShownInAReadOnlyBoxReadsAsMoney) {
  // Captions that name an amount, unless they name a rate, a share, a quantity or a date beside it.
  static const QRegularExpression valor(
      QStringLiteral("^(Vr|Vl|Valor|Custo|Pre[cç]o|Total|Saldo|Base|B\\.?C\\.?|Desconto|Frete|Seguro|Acr[eé]scimo|"
                     "Juros|Multa|Troco|Cr[eé]dito|D[eé]bito|Outras|Despesas?|Limite)\\b"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression naoValor(
      QStringLiteral("%|Al[ií]q|Quant|Qtd|Peso|Estoque|Perc|Itens|Dias|Data|Fator|Markup|Margem|N[º°]|N[uú]mero|C[oó]d"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression numero(QStringLiteral("^-?[0-9.]*[0-9],[0-9]+$"));
  std::set<QString> falhas;
  int janelas = 0, caixas = 0;
  CadaJanelaDaFaixa([&](const char* classe) {
    QPointer<QWidget> j = AbreParaDigitar(classe);
    if (!j) return;
    ++janelas;
    auto confere = [&] {
      if (!j) return;
      for (auto* e : j->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(j) || !(e->isReadOnly() || e->focusPolicy() == Qt::NoFocus)) continue;
        if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget())) continue;
        const QString legenda = LegendaDe(e);
        if (!valor.match(legenda).hasMatch() || naoValor.match(legenda).hasMatch()) continue;
        ++caixas;
        // Money by its field (bound to an amount the formatter shows as money) or by the house's rule
        // for an amount a window writes itself; either way it never reads as a plain figure.
        const auto* ligado = dynamic_cast<qv::core::gui::DbControl*>(e);
        const qv::data::Field* campo = ligado ? ligado->Campo() : nullptr;
        const bool dinheiro = e->property("qvDinheiro").toBool() ||
                              (campo && qv::core::gui::FormataValor(*campo, Variant(1.0)).startsWith(QStringLiteral("R$")));
        if (numero.match(e->text().trimmed()).hasMatch() || (!dinheiro && !ligado))
          falhas.insert(QString::fromLatin1(classe) + " " + e->objectName() + " (\"" + legenda + "\"): \"" + e->text() +
                        "\"" + (ligado ? "" : ", written by the window outside the money rule"));
      }
    };
    CadaPagina(*j, confere);
    for (const QPointer<QAbstractButton>& b : BotoesDeLinha(*j)) {
      if (!j || !AbreLinha(*j, b) || !j) continue;
      CadaPagina(*j, confere);
      if (j) DesisteDaLinha(*j);
    }
  });
  std::cout << janelas << " windows, " << caixas << " read-only amounts\n";
  QStringList lista;
  for (const auto& f : falhas) lista << f;
  EXPECT_TRUE(lista.isEmpty()) << lista.size() << " boxes:\n" << lista.join('\n').toStdString();
}

// Found by the test: the class every window of the ribbon's "Cadastro" tab edits, where the window
// makes new rows (the national tables' windows, banks, CFOPs and NCMs, add none). A look-up over that
// class offers "Incluir Novo", which opens that window on a new record.
TEST_F(CodigosComNomeTest, EveryLookUpOverAClassWithARegisterWindowOffersIncluirNovo) {
  std::map<std::string, std::string> janelaDaClasse;
  CadaJanelaDaFaixa(
      [&](const char* classe) {
        QPointer<QWidget> j = Abre(classe);
        auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(j.data());
        if (cadastro && !cadastro->NomeClasse.empty() && cadastro->Incluindo)
          janelaDaClasse.emplace(cadastro->NomeClasse, classe);
      },
      "tabCadastro");
  aberta_.reset();
  // The look-ups over the national tables list rows no company adds: the banks, and the CFOPs and
  // NCMs whose windows keep the company's own settings over them.
  const std::set<std::string> nacionais = {"TBanco", "TCfopCliente", "TNcmMva"};
  QStringList sem;
  for (const auto& [classe, janela] : janelaDaClasse)
    if (!nacionais.contains(classe) && qv::core::gui::TForm_Pesquisa_v2::JanelaCadastro(classe).empty())
      sem << QString::fromStdString(classe + " (" + janela + ")");
  std::cout << janelaDaClasse.size() << " classes with a register window on the ribbon\n";
  EXPECT_GT(janelaDaClasse.size(), 10u);
  EXPECT_TRUE(sem.isEmpty()) << "look-ups with no \"Incluir Novo\": " << sem.join(", ").toStdString();
}

}  // namespace
