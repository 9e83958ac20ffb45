// The window "Entrada de Notas" against the local application server and PostgreSQL, offscreen,
// answering through the UI service: every refusal of the save with its text and nothing written;
// the totals dialog; a typed invoice with lots, instalments and a payment form saved in one batch
// while another company holds the same number; the "Avulsa" rule; the E111 and C197 adjustments;
// item deletion renumbering items and lots; the printout saved as PDF. Screenshots of both pages go
// to the build's artefacts.
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/data/Mapeamento.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "platform/ui/AccessibleNames.h"
#include <QLocale>
#include "core/gui/Permissao.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Documentos.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/UiService.h"
#include "purchases/janelas/DialogosNotaEntrada.h"
#include "core/gui/RegistroJanelas.h"
#include "registers/janelas/Form_Pesquisa_Produto.h"
#include "purchases/tests/NotaDigitadaTeste.h"
#include "purchases/tests/NotaEntradaTeste.h"
#include "purchases/xml/NFeFornecedor.h"
#include "core/net/Configuracao.h"
#include "core/net/Sessao.h"
#include "standins/Fakes.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "registers/janelas/Form_Cadastro_ProdutoXML.h"
#include "registers/janelas/JanelasCadastro.h"
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/gui/tests/GradeNaTela.h"
#include "purchases/xml/tests/NFeFornecedorTeste.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "fiscal/nfe/janelas/Form_EventosIbsCbs.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include <fstream>

namespace qv::compras {
namespace {

using namespace qv::compras::teste;
using qv::data::Currency;
using qv::data::Date;

Variant C(const char* v) { return Variant(*Currency::Parse(v)); }

// A key of model 55 with its check digit, issued by `cnpj`.
std::string Chave(const std::string& cnpj, int numero) { return ChaveNFe55(cnpj, numero); }

const std::string kCnpjFornecedor = "12345678000190";

// The same key with a check digit that does not match.
std::string ChaveErrada(const std::string& cnpj, int numero) {
  std::string k = Chave(cnpj, numero);
  k.back() = static_cast<char>('0' + (k.back() - '0' + 1) % 10);
  return k;
}

class JanelaNotaEntradaTest : public NotaEntradaDbTest {
 protected:
  void SetUp() override {
    NotaEntradaDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    auto& e = dao_->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    for (const char* c : {"TIPOIMPOSTO", "UF", "CNPJ", "TIPOEMPRESA", "TRIBUTACAOPIS", "TRIBUTACAOCOFINS"})
      e.AddFieldDef(c, qv::core::ftString, 20);
    e.CreateDataSet();
    e.Append();
    for (auto [c, v] : {std::pair{"TIPOIMPOSTO", "1"}, std::pair{"UF", "SP"}, std::pair{"CNPJ", "11222333000181"},
                        std::pair{"TIPOEMPRESA", "0"}, std::pair{"TRIBUTACAOPIS", "0"}, std::pair{"TRIBUTACAOCOFINS", "0"}})
      e.FieldByName(c).SetValue(Variant(v));
    e.Post();
  }

  void TearDown() override {
    if (janela_) delete janela_.data();
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    NotaEntradaDbTest::TearDown();
  }

  TForm_Cadastro_NotasEntrada& Janela() {
    janela_ = new TForm_Cadastro_NotasEntrada;
    janela_->resize(1280, 760);
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }

  // A new typed invoice the save accepts: header, one item of 10 x 2.00, totals that agree.
  void NotaValida(TForm_Cadastro_NotasEntrada& j, int numero = 777) {
    ui_->clear();
    ASSERT_TRUE(NotaDigitada(j, numero, fornecedor_, kCnpjFornecedor, principal_, a_)) << Caixas();
  }

  // An item typed in the panel and saved; the next new item the save opens is cancelled.
  void Item(TForm_Cadastro_NotasEntrada& j, std::int64_t produto, const char* quantidade, const char* nome = "ARROZ") {
    ASSERT_TRUE(ItemDigitado(j, produto, quantidade, nome)) << Caixas();
  }

  std::string Caixas() const {
    std::string s;
    for (const auto& b : ui_->boxes()) s += b.text.toStdString() + "\n";
    return s;
  }
  std::string Ultima() const { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string(); }
  std::string Notas() { return Valor("SELECT count(*) FROM nota_entrada WHERE nen_cd_empresa = " + std::to_string(empresa_)); }

  // The next modal dialog: its grid's rows as "text=value[/item value]", then closed.
  void FechaDialogo(std::vector<std::string>& linhas) {
    QTimer::singleShot(0, [&linhas] {
      auto* d = qobject_cast<TForm_Input_TotalizadorNotaEntrada*>(QApplication::activeModalWidget());
      if (!d) return;
      auto& t = d->cdsTotais;
      for (t.First(); !t.Eof(); t.Next())
        linhas.push_back(t.FieldByName("DESCRICAO").AsString() + "=" + t.FieldByName("VALOR").AsCurrency().Formata(2) +
                         (d->Grid()->isColumnHidden(2) ? "" : "/" + t.FieldByName("VALORITEM").AsCurrency().Formata(2)));
      d->accept();
    });
  }

  void Foto(QWidget& w, const char* nome) {
    const QString pasta = QStringLiteral(QV_PURCHASES_ARTEFACTS);
    QDir().mkpath(pasta);
    const QSize tamanho = w.size();
    for (const bool pequena : {false, true}) {
      if (pequena) w.resize(1024, 640);
      QApplication::processEvents();
      const QString caminho = pasta + "/" + QString::fromLatin1(nome) + (pequena ? "-1024x640.png" : ".png");
      ASSERT_TRUE(w.grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
    w.resize(tamanho);
  }

  // An imported invoice saved as the user books it: every entry a purchase for resale (1.102); the
  // register lists of the scratch installation are empty, so the codes he would pick are set here. The
  // totals dialogs, if the supplier's figures differ from the items', are accepted as shown.
  bool SalvaImportada(TForm_Cadastro_NotasEntrada& j) {
    for (j.cdsItens.First(); !j.cdsItens.Eof(); j.cdsItens.Next()) {
      j.cdsItens.Edit();
      for (const char* c : {"CODCFOP", "CODUNIDADE", "CODCSTPIS", "CODCSTCOFINS", "CODCSTORIGEM", "CODCST"})
        j.cdsItens.FieldByName(c).SetValue(Variant(std::string(c) == "CODCFOP" ? 2 : 1));
      j.cdsItens.Post();
    }
    j.cdsDados.Edit();
    j.cdsDados.FieldByName("CODCFOP").SetValue(Variant(2));
    ui_->clear();
    ui_->defaultAnswer = true;
    QTimer fecha;
    fecha.setInterval(20);
    QObject::connect(&fecha, &QTimer::timeout, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    fecha.start();
    const bool gravou = j.btnSalvarClick();
    fecha.stop();
    ui_->defaultAnswer = false;
    return gravou;
  }

  // A scratch installation for an imported file: the company takes the file's recipient CNPJ and
  // the links an earlier run left for the file's supplier (found before any barcode) are cleared.
  QString PreparaImportacao(const char* nome) {
    const QString raiz = QDir::tempPath() + "/" + nome + QString::number(empresa_);
    qv::os::InstallRoot::SetCaminho(raiz.toStdString());
    QDir().mkpath(raiz);
    dao_->cdsEmpresa.Edit();
    dao_->cdsEmpresa.FieldByName("CNPJ").SetValue(Variant(empresaCnpj));
    dao_->cdsEmpresa.Post();
    // Only this company's supplier: the import tests beside this one hold links of the same CNPJ.
    Owner("DELETE FROM vinculoproduto WHERE vip_cd_pessoa IN (SELECT pju_cd_pessoa FROM pessoa_juridica JOIN pessoa ON "
          "pes_cd_pessoa = pju_cd_pessoa WHERE pju_ds_cnpj = '11.222.333/0001-81' AND pes_cd_empresa = " +
          std::to_string(empresa_) + ")");
    return raiz;
  }
  // Twelve digits and their EAN-13 check digit.
  static std::string Gtin(std::string doze) {
    int soma = 0;
    for (std::size_t i = 0; i < doze.size(); ++i) soma += (doze[i] - '0') * (i % 2 ? 3 : 1);
    return doze + static_cast<char>('0' + (10 - soma % 10) % 10);
  }
  const std::string empresaCnpj = "44555666000172";
  std::string ArquivoReforma2027(const QString& raiz, std::string& chave, std::string* texto = nullptr);

  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  QPointer<TForm_Cadastro_NotasEntrada> janela_;
};

const std::string kInvalidos =
    "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r";

TEST_F(JanelaNotaEntradaTest, EverySaveRefusalShowsItsTextAndWritesNothing) {
  auto& j = Janela();
  // Another invoice of this company, this supplier, number 4321 series 1.
  Insere();
  const std::string antes = Notas();
  struct Caso {
    const char* nome;
    std::function<void(TForm_Cadastro_NotasEntrada&)> prepara;
    std::string texto;
    const char* aba;
  };
  auto poe = [](TForm_Cadastro_NotasEntrada& j, const char* campo, const Variant& v) {
    if (j.cdsDados.State() == qv::data::DataSetState::dsBrowse) j.cdsDados.Edit();
    j.cdsDados.FieldByName(campo).SetValue(v);
  };
  const std::vector<Caso> casos = {
      {"entrada antes da emissão", [&](auto& j) { poe(j, "DATAENTRADA", Variant(Date::Hoje().AddDias(-2))); },
       "Data de Entrada não pode ser menor que a data de Emissão da NF.", "Dados da Nota Fiscal"},
      {"chave inválida", [&](auto& j) { poe(j, "CHAVEACESSO", Variant(ChaveErrada(kCnpjFornecedor, 777))); },
       "Chave Inválida para Modelo 55(NF-e). Verifique a chave!", "Dados da Nota Fiscal"},
      {"modelo 1 sem informação complementar", [&](auto& j) {
         poe(j, "MODELONOTA", Variant(1));
         j.ModeloAlterado();
       },
       "Informação Complementar deve ser preenchida para NF com Modelo diferente de 55(NF-e).", "Dados da Nota Fiscal"},
      {"item aberto", [&](auto& j) { j.EditaItemNota(); }, "Favor confirmar lançamento do Item!", "Dados do item"},
      {"referência inválida", [&](auto& j) { j.PreencheReferenciaNFe(std::string(43, '1') + "7"); },
       "Chave Referência NFe Inválida.", "Referência NFe"},
      {"título em edição", [&](auto& j) { j.IncluiContaPagar(); }, "Favor confirmar lançamento do Contas a Pagar!",
       "Dados da Nota Fiscal"},
      {"sem itens", [&](auto& j) {
         ui_->answer(true);
         j.ExcluiTodosItensNota();
       },
       "NFe sem itens!", "Dados do item"},
      {"número e fornecedor ausentes", [&](auto& j) {
         poe(j, "NUMERONF", Variant(0));
         poe(j, "CODFORNECEDOR", Variant(0));
       },
       kInvalidos + " - Número da Nota Fiscal Inválido. \r - Fornecedor da Nota Fiscal. \r", "Dados da Nota Fiscal"},
      {"local de estoque", [&](auto& j) { poe(j, "LOCALESTOQUE", Variant(0)); },
       kInvalidos + " - Selecione um local de estoque. \r", "Dados da Nota Fiscal"},
      {"nota repetida", [&](auto& j) {
         poe(j, "NUMERONF", Variant(4321));
         poe(j, "CHAVEACESSO", Variant(Chave(kCnpjFornecedor, 4321)));
       },
       kInvalidos + "Já existe uma nota com esta série para esse fornecedor!\r", "Dados da Nota Fiscal"},
      {"cfop fora dos itens", [&](auto& j) { poe(j, "CODCFOP", Variant(3)); },
       "Cfop da nota não está presente em nenhum dos itens!", "Dados da Nota Fiscal"},
      {"item sem cfop", [&](auto& j) {
         Item(j, b_, "1", "FEIJAO");
         j.cdsItens.Last();
         j.cdsItens.Edit();
         j.cdsItens.FieldByName("CODCFOP").SetValue(Variant(0));
         j.cdsItens.Post();
       },
       "O(s) Produto(s) abaixo não apresenta(m) Cfop. Favor corrigir para prosseguir:\r * " + std::to_string(b_) +
           " - FEIJAO\r",
       "Dados do item"},
      {"totais negativos", [&](auto& j) {
         poe(j, "TOTALFRETE", C("-1"));
         poe(j, "TOTALDESCONTO", C("-2"));
       },
       "O(s) valor(es) abaixo estão negativos. Favor corrigir para prosseguir:\r - Valor total do desconto. \r\n"
       " - Valor total do frete. \r\n",
       "Dados da Nota Fiscal"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    NotaValida(j);
    c.prepara(j);
    EXPECT_FALSE(j.btnSalvarClick());
    EXPECT_EQ(Ultima(), c.texto) << Caixas();
    EXPECT_EQ(j.AbaAtual().toStdString(), c.aba);
    EXPECT_EQ(Notas(), antes);
    j.CancelaEdicaoNota();
  }

  // The entry month closed: the invoice is refused with the entry-date line.
  Owner("INSERT INTO estoque_fechamento (esf_dt_inclusao, esf_dt_data, esf_cd_empresa) VALUES (current_date, "
        "current_date, " + std::to_string(empresa_) + ")");
  NotaValida(j);
  EXPECT_FALSE(j.btnSalvarClick());
  EXPECT_EQ(Ultima(), kInvalidos + " - Data de Entrada Inválida, caso necessário desfaça o Fechamento de Estoque deste Mês . \r");
  EXPECT_EQ(Notas(), antes);
}

// A location registered while an entry is open is in the entry's and its items' "Local Estoque"
// lists once the user comes back to the window, without starting the entry again.
// A confirmed item opens the next one's empty panel: "Salvar" with that panel untouched closes it and
// saves the invoice with the items confirmed; a panel where a product was typed still stops the save.
TEST_F(JanelaNotaEntradaTest, AnUntouchedNextItemPanelDoesNotBlockTheSave) {
  auto& j = Janela();
  NotaValida(j);
  j.NovoItemNota();
  j.cdsItens.FieldByName("CODPRODUTO").SetValue(Variant(b_));
  EXPECT_FALSE(j.btnSalvarClick());
  EXPECT_EQ(Ultima(), "Favor confirmar lançamento do Item!") << "a product typed in the panel";
  EXPECT_EQ(Notas(), "0");
  j.CancelaItemNota();
  j.NovoItemNota();  // as "Confirmar" of an item leaves it
  ASSERT_TRUE(j.PainelItemAberto());
  ui_->clear();
  EXPECT_TRUE(j.btnSalvarClick()) << Caixas();
  EXPECT_EQ(Caixas().find("Favor confirmar lançamento do Item!"), std::string::npos) << Caixas();
  EXPECT_FALSE(j.PainelItemAberto());
  EXPECT_EQ(Notas(), "1");
  EXPECT_EQ(Valor("SELECT count(*) FROM notaentrada_item i JOIN nota_entrada n ON n.nen_cd_nota_entrada = "
                  "i.nei_cd_nota_entrada WHERE n.nen_cd_empresa = " + std::to_string(empresa_)),
            "1");
}

// The header's totals untouched on a new typed invoice follow its items: 10 x 2.00 and 3 x 2.00 give
// products 26.00 and, with no freight, insurance, other costs, taxes or discount, a total of 26.00
// (products + ST + FCP-ST + freight + insurance + other + IPI - discount - relief, as the NF-e's vNF
// is composed); deleting an item takes its value off. The invoice saves with no totals dialog.
TEST_F(JanelaNotaEntradaTest, UntouchedHeaderTotalsFollowTheItems) {
  auto& j = Janela();
  ui_->clear();
  j.EntradaManual();
  auto& d = j.cdsDados;
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERONF", 778}, {"SERIENOTA", 1}, {"CODFORNECEDOR", fornecedor_}, {"NOMEFORNECEDOR", "FORNECEDOR NE"},
           {"CODCFOP", 2}, {"CHAVEACESSO", Chave(kCnpjFornecedor, 778)}, {"LOCALESTOQUE", principal_},
           {"DATAEMISSAO", Date::Hoje().AddDias(-1)}, {"DATAENTRADA", Date::Hoje()}})
    d.FieldByName(c).SetValue(v);
  Item(j, a_, "10");
  EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2), "20,00");
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "20,00");
  Item(j, b_, "3", "FEIJAO");
  EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2), "26,00");
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "26,00");
  j.cdsItens.Last();
  ui_->answer(true);  // "Deseja excluir o item selecionado?"
  j.ExcluiItemNota();
  EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2), "20,00");
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "20,00");
  ui_->clear();
  std::vector<std::string> linhas;
  FechaDialogo(linhas);
  EXPECT_TRUE(j.btnSalvarClick()) << Caixas();
  EXPECT_EQ(Caixas().find("Totalizador da nota diverge dos itens"), std::string::npos) << Caixas();
  EXPECT_EQ(linhas, std::vector<std::string>{}) << "no totals dialog";
  EXPECT_EQ(Notas(), "1");
}

TEST_F(JanelaNotaEntradaTest, ALocationRegisteredWhileTheEntryIsOpenCanBeChosen) {
  auto& j = Janela();
  ui_->clear();
  j.EntradaManual();
  j.NovoItemNota();
  auto* item = j.findChild<QComboBox*>(QStringLiteral("lcbLocalEstoqueItem"));
  auto* cabecalho = j.findChild<QComboBox*>(QStringLiteral("lcbLocalEstoque"));
  ASSERT_NE(item, nullptr);
  ASSERT_NE(cabecalho, nullptr);
  const int antes = item->count();
  ASSERT_GT(antes, 0) << "the principal location";
  auto local = qv::core::TRegistroClasses::CriaOuGenerica("TLocalEstoque");
  local->SetCampo("DESCRICAO", "DEPOSITO NOVO");
  local->SetCampo("PRINCIPAL", "N");
  local->SetCampo("ATIVO", "S");
  local->SetCampo("CODEMPRESA", empresa_);
  local->Insere();
  QEvent volta(QEvent::WindowActivate);
  QApplication::sendEvent(&j, &volta);
  QApplication::processEvents();
  EXPECT_EQ(item->count(), antes + 1);
  EXPECT_GE(item->findText(QStringLiteral("DEPOSITO NOVO")), 0);
  EXPECT_GE(cabecalho->findText(QStringLiteral("DEPOSITO NOVO")), 0);
  j.CancelaItemNota();
}

TEST_F(JanelaNotaEntradaTest, DivergingTotalsShowTheDialogAndNoKeepsTheInvoiceUnsaved) {
  auto& j = Janela();
  NotaValida(j);
  j.cdsDados.Edit();
  j.cdsDados.FieldByName("TOTALFRETE").SetValue(C("10"));
  j.cdsDados.FieldByName("TOTALNOTA").SetValue(C("30"));
  j.cdsItens.First();
  j.cdsItens.Edit();
  j.cdsItens.FieldByName("VALORFRETE").SetValue(C("9.99"));
  j.cdsItens.Post();
  std::vector<std::string> linhas;
  FechaDialogo(linhas);
  ui_->answer(false);  // "Deseja gravar a nota assim mesmo?"
  EXPECT_FALSE(j.btnSalvarClick());
  EXPECT_EQ(linhas, (std::vector<std::string>{"Valor Frete=10,00/9,99"}));
  EXPECT_NE(Caixas().find("Totalizador da nota diverge dos itens"), std::string::npos) << Caixas();
  EXPECT_EQ(Ultima(), "Deseja gravar a nota assim mesmo?");
  EXPECT_EQ(j.cdsDados.FieldByName("GRAVOUDIVERGENCIA").AsString(), "N");
  EXPECT_EQ(Notas(), "0");

  // Items agree, the composition does not: asked to show it, the dialog lists the header's parts.
  j.cdsItens.Edit();
  j.cdsItens.FieldByName("VALORFRETE").SetValue(C("10"));
  j.cdsItens.Post();
  j.cdsDados.Edit();
  j.cdsDados.FieldByName("TOTALNOTA").SetValue(C("31"));
  linhas.clear();
  FechaDialogo(linhas);
  ui_->answer(true);   // "Deseja visualizar?"
  ui_->answer(false);  // "Deseja gravar a nota assim mesmo?"
  EXPECT_FALSE(j.btnSalvarClick());
  ASSERT_EQ(linhas.size(), 11u);
  EXPECT_EQ(linhas[9], "Totalizador=30,00");
  EXPECT_EQ(linhas[10], "Total Nota=31,00");
  EXPECT_EQ(Notas(), "0");
}

TEST_F(JanelaNotaEntradaTest, ATypedInvoiceIsSavedWithLotsInstalmentsAndPaymentFormWhileAnotherCompanyHasItsNumber) {
  // The same number, series and supplier in another company does not block this one.
  Owner("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
        "nen_cd_modelo, nen_cd_subserie, nen_dt_emissao, nen_cd_cfop, nen_cd_situacaofrete, nen_fl_alteraestoque, "
        "nen_cd_usuario, nen_vl_fcpstret) VALUES (" + std::to_string(qv::estoque::teste::NovaEmpresa()) + ", 777, 1, " +
        std::to_string(fornecedor_) + ", current_date, 55, 0, current_date, 2, 0, 'N', 1, 0)");
  auto& j = Janela();
  NotaValida(j);
  // A lot of the whole quantity.
  j.cdsItens.First();
  j.EditaItemNota();
  j.IncluiRastreabilidade();
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERO", "L-77"}, {"QUANTIDADE", C("10")}, {"DATAFABRICACAO", Date(2026, 11, 1)},
           {"DATAVALIDADE", Date(2027, 11, 1)}})
    j.cdsItemRastreabilidade.FieldByName(c).SetValue(v);
  ASSERT_TRUE(j.GravaRastreabilidade()) << Caixas();
  // The FCP and FCP ST the supplier retained, and the ST retained earlier in the chain, typed on
  // "Outros Impostos".
  for (const auto& [nome, valor] : {std::pair{"edValorFcpRetido", "1,25"}, {"edValorFcpStRetido", "0,75"},
                                    {"edBcIcmsStRetido", "100,00"}, {"edPercentualSt", "18,00"},
                                    {"edIcmsSubstituto", "12,00"}, {"edIcmsStRetido", "6,00"},
                                    {"edBcIcmsStRetidoDest", "90,00"}, {"edIcmsStRetidoDest", "4,50"}}) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    e->setText(QString::fromLatin1(valor));
    emit e->textEdited(e->text());
    emit e->editingFinished();
  }
  j.PaginasDados()->setCurrentIndex(1);
  Foto(j, "entrada_notas_item");
  ASSERT_TRUE(j.GravaItemNota()) << Caixas();
  j.PaginasDados()->setCurrentIndex(0);
  // Three instalments from 31 January: the day clamps to February's last and comes back in March.
  j.IncluiContaPagar();
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMEROTITULO", "NF777"}, {"VALOR", C("6.67")}, {"VENCIMENTO", Date(2027, 1, 31)}, {"NUMPARCELAS", 3}})
    j.cdsContasPagar.FieldByName(c).SetValue(v);
  ASSERT_TRUE(j.GravaContaPagar());
  ASSERT_EQ(j.cdsContasPagar.RecordCount(), 3);
  // The first payment form offered is the whole invoice in cash.
  j.IncluiFormaPagamentoClick();
  EXPECT_EQ(j.cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").AsString(), "01");
  EXPECT_EQ(j.cdsFormaPagamento.FieldByName("VALOR").AsCurrency(), Currency::FromInt(20));
  ASSERT_TRUE(j.GravaFormaPagamento());
  j.IncluiFormaPagamentoClick();
  EXPECT_EQ(Ultima(), "Valor restante zerado. Não é possível inserir mais formas de pagamento!");

  // The item's supplier code was linked on this invoice: the link is learnt in the invoice's batch.
  j.cdsItens.First();
  j.cdsItens.Edit();
  j.cdsItens.FieldByName("CODPRODFORNECEDOR").SetValue(Variant("F-77"));
  j.cdsItens.FieldByName("INSEREVINCULOPRODUTO").SetValue(Variant("S"));
  j.cdsItens.Post();
  Foto(j, "entrada_notas_dados");
  ASSERT_TRUE(j.btnSalvarClick()) << Caixas();
  EXPECT_EQ(Valor("SELECT vip_ds_codprodutofornecedor || ':' || vip_cd_produto FROM vinculoproduto WHERE vip_cd_pessoa = " +
                  std::to_string(fornecedor_)),
            "F-77:" + std::to_string(a_));
  EXPECT_EQ(Notas(), "1");
  const std::string codigo = Valor("SELECT nen_cd_nota_entrada FROM nota_entrada WHERE nen_cd_empresa = " +
                                   std::to_string(empresa_));
  EXPECT_EQ(Valor("SELECT string_agg(tpg_ds_numero_titulo || ' ' || tpg_dt_vencimento || ' ' || trim_scale(tpg_vl_titulo_pagar) "
                  "|| ' ' || tpg_fl_tipodocumento || ' ' || tpg_cd_origemdocumento, ', ' ORDER BY tpg_dt_vencimento) "
                  "FROM titulo_pagar WHERE tpg_fl_tipodocumento = '3' AND tpg_cd_documentogerador = " + codigo),
            "NF777 2027-01-31 6.67 3 2, NF777 2027-02-28 6.67 3 2, NF777 2027-03-31 6.67 3 2");
  EXPECT_EQ(Valor("SELECT trim_scale(nei_vl_fcpret) || ' ' || trim_scale(nei_vl_fcpstret) FROM notaentrada_item "
                  "WHERE nei_cd_nota_entrada = " + codigo),
            "1.25 0.75");
  EXPECT_EQ(Valor("SELECT concat_ws(' ', trim_scale(nei_vl_bcicmsstretido), trim_scale(nei_pc_st), "
                  "trim_scale(nei_vl_icmssubstituto), trim_scale(nei_vl_icmsstretido), "
                  "trim_scale(nei_vl_bcicmsstretidodest), trim_scale(nei_vl_icmsstretidodest)) FROM notaentrada_item "
                  "WHERE nei_cd_nota_entrada = " + codigo),
            "100 18 12 6 90 4.5");
  EXPECT_EQ(Valor("SELECT string_agg(nir_ds_numero || ' ' || trim_scale(nir_qt_quantidade), ',') FROM "
                  "notaentrada_item_rastreabilidade JOIN notaentrada_item ON nei_cd_notaentrada_item = "
                  "nir_cd_notaentrada_item WHERE nei_cd_nota_entrada = " + codigo),
            "L-77 10");
  EXPECT_EQ(Contagem("notaentrada_forma_pagamento", "nep_cd_nota_entrada", std::stoll(codigo)), "1");
  EXPECT_EQ(Movimentos(a_), "10");
  EXPECT_EQ(Lote(a_), 10);
  // Back on the list, the invoice among the last 15 days of entry.
  EXPECT_EQ(j.Paginas()->currentIndex(), 0);
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NUMERONF").AsInteger(), 777);
  Foto(j, "entrada_notas_lista");

  // Reopened and saved again: the children are matched, nothing doubles.
  j.BotaoEditar();
  ASSERT_TRUE(j.PodeSalvar());
  EXPECT_EQ(j.cdsItens.RecordCount(), 1);
  EXPECT_EQ(j.cdsContasPagar.RecordCount(), 3);
  j.cdsItens.First();
  j.EditaItemNota();
  j.cdsItens.FieldByName("QUANTIDADE").SetValue(C("10"));
  ASSERT_TRUE(j.GravaItemNota()) << Caixas();
  ASSERT_TRUE(j.btnSalvarClick()) << Caixas();
  EXPECT_EQ(Contagem("notaentrada_item", "nei_cd_nota_entrada", std::stoll(codigo)), "1");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_fl_tipodocumento = '3' AND tpg_cd_documentogerador = " +
                  codigo),
            "3");
  EXPECT_EQ(Movimentos(a_).substr(0, 2), "10");

  // The simple printout saved as PDF where the user chose.
  const QString pdf = QDir::tempPath() + "/qv_entrada_" + QString::number(empresa_) + ".pdf";
  QString proposto;
  j.EscolheArquivoPdf = [&](const QString& p) {
    proposto = p;
    return pdf;
  };
  ui_->answer(true);  // "Deseja salvar em PDF?"
  j.ImprimeNotaEntrada(j.cdsPesquisa.FieldByName("CODIGO").AsInteger());
  EXPECT_TRUE(proposto.endsWith("Nota de Entrada.777-FORNECEDOR NE.pdf")) << proposto.toStdString();
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  const std::string texto = p.readAllStandardOutput().toStdString();
  EXPECT_NE(texto.find("FORNECEDOR NE"), std::string::npos) << texto;
  EXPECT_NE(texto.find("ARROZ"), std::string::npos) << texto;
  QFile::remove(pdf);
}

// Goods under tax substitution bought from a supplier of Pernambuco who withheld the ICMS of the
// chain (its CST 10): the entry from another state is CFOP 2.403 of the national table (Convênio s/nº
// de 1970, "compra para comercialização em operação com mercadoria sujeita ao regime de substituição
// tributária"), which the shipped table gives the invoice and its item, offered only for a supplier of
// another state.
TEST_F(JanelaNotaEntradaTest, AnStPurchaseFromAnotherStateTakesCfop2403FromTheShippedTable) {
  auto& j = Janela();
  j.EntradaManual();
  auto chave = [](qv::data::DataSet& lista, const char* cfop) {
    for (lista.First(); !lista.Eof(); lista.Next())
      if (lista.FieldByName("CFOP").AsString() == cfop) return lista.FieldByName("CODIGO").AsInteger();
    return std::int64_t{0};
  };
  j.cdsDados.FieldByName("UFFORNECEDOR").SetValue(Variant("PE"));
  j.FiltraCfopFornecedor();
  const std::int64_t cfop = chave(j.cdsCfop, "2.403");
  ASSERT_NE(cfop, 0) << "the invoice's list offers 2.403 for a supplier of another state";
  EXPECT_EQ(chave(j.cdsCfopItens, "2.403"), cfop);
  EXPECT_EQ(chave(j.cdsCfop, "1.403"), 0) << "an entry from inside the state is not offered";
  const std::string cst10 = Owner("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '10'");
  auto& d = j.cdsDados;
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERONF", 2403}, {"SERIENOTA", 1}, {"CODFORNECEDOR", fornecedor_}, {"NOMEFORNECEDOR", "FORNECEDOR NE"},
           {"CODCFOP", cfop}, {"CHAVEACESSO", Chave(kCnpjFornecedor, 2403)}, {"LOCALESTOQUE", principal_},
           {"DATAEMISSAO", Date::Hoje().AddDias(-1)}, {"DATAENTRADA", Date::Hoje()},
           {"TOTALPRODUTOS", C("20")}, {"TOTALNOTA", C("20")}})
    d.FieldByName(c).SetValue(v);
  j.NovoItemNota();
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODPRODUTO", a_}, {"CODIGOEXTERNOPRODUTO", a_}, {"NOMEPRODUTO", "ARROZ"}, {"CODCFOP", cfop},
           {"CODUNIDADE", 1}, {"QUANTIDADE", C("10")}, {"FATOR", C("1")}, {"VALORUNITARIO", C("2")},
           {"CODCSTORIGEM", 1}, {"CODCST", Variant(std::stoll(cst10))}, {"CODCSTPIS", 1}, {"CODCSTCOFINS", 1}})
    j.cdsItens.FieldByName(c).SetValue(v);
  j.CalculaQuantidadeEntrada();
  j.CalculaValorTotalItem();
  j.AplicaRegrasCst();
  j.CalculaPisCofinsItem();
  ASSERT_TRUE(j.GravaItemNota()) << Caixas();
  j.CancelaItemNota();
  Foto(j, "entrada_notas_cfop_2403");
  ASSERT_TRUE(j.btnSalvarClick()) << Caixas();
  EXPECT_EQ(Valor("SELECT c.cfo_ds_cfop || ' ' || i.cfo_ds_cfop || ' ' || s.cst_ds_cst FROM nota_entrada n "
                  "JOIN notaentrada_item t ON t.nei_cd_nota_entrada = n.nen_cd_nota_entrada "
                  "JOIN auxiliares.cfop c ON c.cfo_cd_cfop = n.nen_cd_cfop JOIN auxiliares.cfop i ON i.cfo_cd_cfop = "
                  "t.nei_cd_cfop JOIN auxiliares.cst s ON s.cst_cd_cst = t.nei_cd_cst WHERE n.nen_cd_empresa = " +
                  std::to_string(empresa_) + " AND n.nen_cd_numero = 2403"),
            "2.403 2.403 10");
}

// A product bought by grade on a typed invoice: the grade dialog gives the item its grade, its cost
// as the unit value and its sale price, and the stock shown per location is the grade's; no grade chosen
// leaves the item without one.
TEST_F(JanelaNotaEntradaTest, ATypedItemOfAGradeProductTakesTheChosenGradeAndItsStock) {
  qv::core::gui::TRegistroJanelas::Registra<qv::registers::TForm_input_ProdutoGrade>("TForm_input_ProdutoGrade", false);
  const std::string p = std::to_string(a_);
  Owner("UPDATE produto SET pro_fl_grade = 'S', pro_cd_codigo_externo = 8801, pro_cd_rede = " +
        std::to_string(qv::core::SessaoAtiva().IDRede()) + " WHERE pro_cd_produto = " + p);
  Owner("INSERT INTO produto_grade (pgr_cd_produto, pgr_vl_custo, pgr_vl_preco, pgr_ds_descricao, pgr_fl_ativo, "
        "pgr_fl_excluido, pgr_ds_descricao_grade) VALUES (" + p + ", 12, 45, 'P', 'S', 'N', 'PEQUENA'), (" + p +
        ", 15, 52, 'G', 'S', 'N', 'GRANDE')");
  const auto grande = Valor("SELECT pgr_cd_grd FROM produto_grade WHERE pgr_ds_descricao = 'G' AND pgr_cd_produto = " + p);
  Owner("INSERT INTO estoque_grade (esg_cd_produto_grade, esg_cd_local_estoque, esg_vl_quantidade) VALUES (" + grande +
        ", " + std::to_string(principal_) + ", 7)");
  auto& j = Janela();
  j.EntradaManual();
  j.NovoItemNota();
  // The dialog answers with the grade named, or is closed without one.
  const char* escolher = "G";
  QTimer relogio;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<qv::registers::TForm_input_ProdutoGrade*>(w); d && d->isVisible()) {
        if (escolher && d->cdsProduto_Grade.Locate("DESCRICAO", {Variant(escolher)})) d->Selecionar();
        else d->reject();
      }
  });
  relogio.start(10);
  ASSERT_TRUE(j.PesquisaProdutoItem(8801)) << Caixas();
  auto& i = j.cdsItens;
  EXPECT_EQ(i.FieldByName("GRADE").AsString(), grande);
  EXPECT_EQ(i.FieldByName("GRADEDESCRICAO").AsString(), "G");
  EXPECT_EQ(i.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), "15,00");
  EXPECT_EQ(i.FieldByName("VALORVENDAATUAL").AsCurrency().Formata(2), "52,00");
  ASSERT_EQ(j.cdsEstoqueProduto.RecordCount(), 1);
  EXPECT_EQ(j.cdsEstoqueProduto.FieldByName("CODLOCALESTOQUE").AsInteger(), principal_);
  EXPECT_EQ(j.TotalEstoqueProduto().Formata(2), "7,00");
  // Shown in the item's page: the location's name and quantity, and the sum under them.
  {
    auto* estoque = j.findChild<QTableView*>(QStringLiteral("grEstoqueProduto"));
    ASSERT_NE(estoque, nullptr);
    for (int t = 0; t < j.PaginasDados()->count(); ++t)
      if (j.PaginasDados()->widget(t)->isAncestorOf(estoque)) j.PaginasDados()->setCurrentIndex(t);
    QApplication::processEvents();
    EXPECT_TRUE(estoque->isVisible());
    ASSERT_EQ(estoque->model()->rowCount(), 1);
    EXPECT_EQ(estoque->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Local");
    EXPECT_EQ(estoque->model()->index(0, 0).data().toString().toStdString(),
              j.cdsEstoqueProduto.FieldByName("NOMELOCALESTOQUE").AsString());
    auto* total = j.findChild<QLabel*>(QStringLiteral("lblTotalEstoque"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text().toStdString(), "Total: 7,00");
  }
  Foto(j, "entrada_notas_item_grade");

  escolher = nullptr;
  ui_->clear();
  ui_->answer(false);  // "Deseja tentar novamente?"
  EXPECT_FALSE(j.SelecionaGradeItem());
  relogio.stop();
  EXPECT_EQ(i.FieldByName("GRADE").AsInteger(), 0);
  EXPECT_EQ(i.FieldByName("GRADEDESCRICAO").AsString(), "");
  EXPECT_EQ(j.cdsEstoqueProduto.RecordCount(), 0) << "the product itself has no stock here";
  EXPECT_EQ(j.findChild<QLabel*>(QStringLiteral("lblTotalEstoque"))->text().toStdString(), "Total: 0,00");
  j.CancelaItemNota();
}

// A product typed by its code on a typed invoice gives the item every field the item reads from the
// product register: the values set on the product here, and, over every such field the mapping joins
// from the product, none left empty that the product holds (the use-and-consumption flag among them,
// which the use-and-consumption stock of the saved invoice follows).
TEST_F(JanelaNotaEntradaTest, ATypedItemTakesEveryFieldItReadsFromTheProduct) {
  const std::string p = std::to_string(a_);
  Owner("UPDATE produto SET pro_cd_codigo_externo = 8802, pro_fl_controlaestoqueusoconsumo = 'S', pro_cd_tipo = 4, "
        "pro_fl_producaoautomatica = 'S', pro_ds_referencia = 'REF-9', pro_ds_codigobarras = '7891234567895', "
        "pro_dt_custo = '2026-12-01', pro_vl_fator = 2, pro_vl_quantidadeatual = 3, pro_cd_rede = " +
        std::to_string(qv::core::SessaoAtiva().IDRede()) + " WHERE pro_cd_produto = " + p);
  auto& j = Janela();
  j.EntradaManual();
  j.NovoItemNota();
  ASSERT_TRUE(j.PesquisaProdutoItem(8802)) << Caixas();
  auto& i = j.cdsItens;
  EXPECT_EQ(i.FieldByName("CONTROLAESTOQUEUSOCONSUMO").AsString(), "S");
  EXPECT_EQ(i.FieldByName("TIPO").AsInteger(), 4);
  EXPECT_EQ(i.FieldByName("GERAPRODUCAOAUTOMATICA").AsString(), "S");
  EXPECT_EQ(i.FieldByName("REFERENCIA").AsString(), "REF-9");
  EXPECT_EQ(i.FieldByName("CODIGOBARRAS").AsString(), "7891234567895");
  EXPECT_EQ(i.FieldByName("DATACUSTO").AsDate(), Date(2026, 12, 1));
  EXPECT_EQ(i.FieldByName("FATOR").AsFloat(), 2.0);
  EXPECT_EQ(i.FieldByName("CUSTOATUAL").AsFloat(), 5.0);
  EXPECT_EQ(i.FieldByName("VALORVENDAATUAL").AsFloat(), 7.5);
  for (const auto& c : qv::core::Mapeamento().GetCamposClasse("TNotaEntradaItem")) {
    if (c.Tabela() != "produto" || !c.TabelaLigacaoSecundario().empty() || !i.FindField(c.NomeCampo())) continue;
    const bool temValor = Owner("SELECT (" + c.NomeBancoDados() + " IS NOT NULL)::text FROM produto WHERE pro_cd_produto = " + p) == "true";
    if (temValor) EXPECT_FALSE(i.FieldByName(c.NomeCampo()).IsNull()) << c.NomeCampo() << " was not copied from the product";
  }
  j.CancelaItemNota();
}

TEST_F(JanelaNotaEntradaTest, AvulsaFollowsTheKeysEmitterAgainstTheSuppliersDocument) {
  auto& j = Janela();
  NotaValida(j);
  auto chave = [&](const std::string& k) {
    j.cdsDados.FieldByName("CHAVEACESSO").SetValue(Variant(k));
    j.ChaveAcessoExit();
    return j.cdsDados.FieldByName("AVULSA").AsString();
  };
  j.vDadosFornecedor.Cnpj = "12.345.678/0001-90";
  EXPECT_EQ(chave(Chave("99888777000166", 5)), "S");
  EXPECT_EQ(chave(Chave(kCnpjFornecedor, 5)), "N");
  // A person supplier's CPF is the key's field left-padded to 14.
  j.vDadosFornecedor = {};
  j.vDadosFornecedor.Cpf = "123.456.789-09";
  EXPECT_EQ(chave(Chave("00012345678909", 6)), "N");
  EXPECT_EQ(chave(Chave("99888777000166", 6)), "S");
  // A key that fails its check digit is refused when left.
  j.cdsDados.FieldByName("CHAVEACESSO").SetValue(Variant(ChaveErrada(kCnpjFornecedor, 7)));
  EXPECT_THROW(j.ChaveAcessoExit(), qv::core::AppError);
}

TEST_F(JanelaNotaEntradaTest, AdjustmentCodesEnableTheirFieldsAndTheItemsIcmsIsComputed) {
  auto& j = Janela();
  NotaValida(j);
  for (auto* lista : {&j.cdsAjusteApuracao, &j.cdsAjusteApuracaoItem}) {
    lista->Append();
    lista->FieldByName("CODIGO").SetValue(Variant(901));
    if (auto* f = lista->FindField("CODIGOAJUSTE")) f->SetValue(Variant("SP010203"));
    lista->FieldByName("DESCRICAO").SetValue(Variant("AJUSTE DE TESTE"));
    lista->Post();
  }
  auto* valor = j.findChild<QWidget*>(QStringLiteral("edValorApuracao"));
  ASSERT_NE(valor, nullptr);
  EXPECT_FALSE(valor->isEnabled());
  const std::string codigoItem = j.cdsAjusteApuracaoItem.FindField("CODIGOAJUSTE") ? "SP010203" : "901";
  j.PesquisaAjusteApuracao("SP010203", false);
  EXPECT_EQ(j.cdsDados.FieldByName("CODIGOAJAPURACAO").AsInteger(), 901);
  EXPECT_TRUE(valor->isEnabled());
  j.cdsDados.FieldByName("VALORAPURACAO").SetValue(C("12.5"));
  // Enter on an empty code clears the key and the value.
  j.PesquisaAjusteApuracao("", false);
  EXPECT_TRUE(j.cdsDados.FieldByName("CODIGOAJAPURACAO").IsNull());
  EXPECT_EQ(j.cdsDados.FieldByName("VALORAPURACAO").AsCurrency(), Currency());
  EXPECT_FALSE(valor->isEnabled());

  j.cdsItens.First();
  j.EditaItemNota();
  auto* base = j.findChild<QWidget*>(QStringLiteral("edBcAjusteApuracao"));
  EXPECT_FALSE(base->isEnabled());
  j.PesquisaAjusteApuracaoItem(codigoItem, false);
  EXPECT_EQ(j.cdsItens.FieldByName("CODAJUSTEAPURACAO").AsInteger(), 901);
  EXPECT_TRUE(base->isEnabled());
  // The hints of the row shown: the adjustment's description, the article, the factor's meaning.
  j.DicasItem();
  auto dica = [&](const char* nome) { return j.findChild<QWidget*>(QString::fromLatin1(nome))->toolTip().toStdString(); };
  EXPECT_EQ(dica("edtbtnAjusteApuracaoItem"), "AJUSTE DE TESTE");
  EXPECT_EQ(dica("gbAjusteApuracaoItem").substr(0, 9), "Art. 99. ");
  EXPECT_NE(dica("gbAjusteApuracaoItem").find("  XVIII - servo de embreagem."), std::string::npos);
  j.cdsItens.FieldByName("FATORMULTDIV").SetValue(Variant("M"));
  j.DicasItem();
  EXPECT_NE(dica("edFatorMultDiv").find("(3 x 20) = 60."), std::string::npos);
  j.cdsItens.FieldByName("FATORMULTDIV").SetValue(Variant("D"));
  j.DicasItem();
  EXPECT_NE(dica("edFatorMultDiv").find("(30 / 15) = 2."), std::string::npos);
  EXPECT_EQ(dica("edTOTALICMSDESONERACAO"), "Valor do ICMS Desonerado.");
  j.cdsItens.FieldByName("VALORBCICMSAJUSTEAPURACAO").SetValue(C("100.05"));
  j.cdsItens.FieldByName("ALIQUOTAICMSAJUSTEAPURACAO").SetValue(C("12"));
  j.CalculaIcmsAjusteApuracao();
  EXPECT_EQ(j.cdsItens.FieldByName("VALORICMSAJUSTEAPURACAO").AsCurrency(), *Currency::Parse("12.01"));
  j.PesquisaAjusteApuracaoItem("", false);
  EXPECT_EQ(j.cdsItens.FieldByName("VALORICMSAJUSTEAPURACAO").AsCurrency(), Currency());
  EXPECT_FALSE(base->isEnabled());
}

TEST_F(JanelaNotaEntradaTest, DeletingAnItemRenumbersTheRestWithTheirLots) {
  auto& j = Janela();
  NotaValida(j);
  Item(j, b_, "1", "FEIJAO");
  Item(j, a_, "2", "ARROZ 2");
  // A lot for each item, tied by its number.
  for (int n = 1; n <= 3; ++n) {
    j.cdsItens.Locate("CONTROLEITEM", {Variant(n)});
    j.FiltraRastreabilidadeItem();
    j.IncluiRastreabilidade();
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", Variant("L" + std::to_string(n))}, {"QUANTIDADE", C("1")},
             {"DATAFABRICACAO", Date(2026, 11, 1)}, {"DATAVALIDADE", Date(2027, 11, 1)}})
      j.cdsItemRastreabilidade.FieldByName(c).SetValue(v);
    ASSERT_TRUE(j.GravaRastreabilidade());
  }
  j.cdsItemRastreabilidade.SetFiltered(false);
  j.cdsItens.Locate("CONTROLEITEM", {Variant(2)});
  ui_->answer(false);
  j.ExcluiItemNota();
  EXPECT_EQ(j.cdsItens.RecordCount(), 3);
  ui_->answer(true);
  j.ExcluiItemNota();
  ASSERT_EQ(j.cdsItens.RecordCount(), 2);
  // The former third item is now the second, current, with its lot.
  EXPECT_EQ(j.cdsItens.FieldByName("CONTROLEITEM").AsInteger(), 2);
  EXPECT_EQ(j.cdsItens.FieldByName("NOMEPRODUTO").AsString(), "ARROZ 2");
  std::string lotes;
  j.cdsItemRastreabilidade.SetFiltered(false);
  for (j.cdsItemRastreabilidade.First(); !j.cdsItemRastreabilidade.Eof(); j.cdsItemRastreabilidade.Next())
    lotes += j.cdsItemRastreabilidade.FieldByName("NUMERO").AsString() + ":" +
             j.cdsItemRastreabilidade.FieldByName("CONTROLE").AsString() + " ";
  EXPECT_EQ(lotes, "L1:1 L3:2 ");
  // A lot that does not add up to its item's quantity stops the item.
  j.cdsItens.Locate("CONTROLEITEM", {Variant(2)});
  j.EditaItemNota();
  EXPECT_FALSE(j.GravaItemNota());
  EXPECT_EQ(Ultima(), "Item 2: Quantidade lançada no lote diferente da quantidade lançada no produto. ");
}

TEST_F(JanelaNotaEntradaTest, TheSupplierLookUpFillsTheHeaderAndTheCfopListsFollowItsState) {
  const auto codigo = empresa_;
  const auto pessoa = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, "
                                       "pes_cd_empresa, pes_fl_fornecedor) VALUES ('FORNECEDOR JANELA', " +
                                       std::to_string(codigo) + ", " + std::to_string(empresa_) + ", " + std::to_string(empresa_) +
                                       ", 'S') RETURNING pes_cd_pessoa"));
  auto& j = Janela();
  NotaValida(j);
  ASSERT_TRUE(j.PesquisaFornecedorNota(std::to_string(codigo), false));
  EXPECT_EQ(j.cdsDados.FieldByName("CODFORNECEDOR").AsInteger(), pessoa);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEFORNECEDOR").AsString(), "FORNECEDOR JANELA");
  // A new supplier clears the CFOP chosen for the previous one.
  EXPECT_TRUE(j.cdsDados.FieldByName("CODCFOP").IsNull());
  EXPECT_THROW(j.PesquisaFornecedorNota("999999999", false), qv::core::AppError);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEFORNECEDOR").AsString(), "");

  ASSERT_FALSE(j.cdsCfop.IsEmpty());
  auto destinos = [&](const char* uf) {
    j.cdsDados.FieldByName("UFFORNECEDOR").SetValue(Variant(uf));
    j.FiltraCfopFornecedor();
    std::set<std::string> r;
    for (auto* cds : {&j.cdsCfop, &j.cdsCfopItens})
      for (cds->First(); !cds->Eof(); cds->Next())
        r.insert(cds->FieldByName("TIPO").AsString() + cds->FieldByName("IDDESTINO").AsString());
    return r;
  };
  // Only entry CFOPs, of the supplier's scope (the seed may lack some scopes).
  auto so = [](const std::set<std::string>& r, const char* esperado) {
    return r.empty() || r == std::set<std::string>{esperado};
  };
  EXPECT_TRUE(so(destinos("EX"), "E3"));
  EXPECT_TRUE(so(destinos("RJ"), "E2"));
  EXPECT_EQ(destinos("SP"), (std::set<std::string>{"E1"}));
  const auto todos = destinos("");
  EXPECT_TRUE(todos.count("E1") && std::all_of(todos.begin(), todos.end(), [](const std::string& t) { return t[0] == 'E'; }));
}

TEST_F(JanelaNotaEntradaTest, DeletingAsksAboutOpenTitlesAndAClosedMonthOnlyShowsTheInvoice) {
  ::qv::compras::teste::NotaEntradaDbTest::Item(1, a_, 2);
  Titulo("90", 4);
  Insere();
  // Entered today: the list shows the last fortnight's entries, whatever day the test runs on.
  Owner("UPDATE nota_entrada SET nen_dt_entrada = current_date WHERE nen_cd_empresa = " + std::to_string(empresa_));
  auto& j = Janela();
  j.PesquisaNotas();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  // No to the open titles keeps the invoice and its title.
  ui_->answer(true);   // "Confirma Exclusão?"
  ui_->answer(false);  // open titles
  j.BotaoExcluir();
  EXPECT_NE(Caixas().find("Existe títulos lançados em aberto: , 90, deseja excluir ?"), std::string::npos) << Caixas();
  EXPECT_EQ(Notas(), "1");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_empresa = " + std::to_string(empresa_)), "1");

  // The month of its entry closed: it opens for viewing only and cannot be deleted.
  Owner("INSERT INTO estoque_fechamento (esf_dt_inclusao, esf_dt_data, esf_cd_empresa) VALUES (current_date, "
        "current_date, " + std::to_string(empresa_) + ")");
  j.BotaoEditar();
  const std::string aviso = "Não é possível salvar alterações nesta nota.\nCaso necessário desfaça o Fechamento de Estoque!";
  EXPECT_FALSE(j.PodeSalvar());
  EXPECT_EQ(j.DicaSalvar().toStdString(), aviso);
  EXPECT_EQ(Ultima(), aviso);
  EXPECT_EQ(j.cdsItens.RecordCount(), 1);
  j.CancelaEdicaoNota();
  j.PesquisaNotas();
  j.BotaoExcluir();
  EXPECT_EQ(Ultima(), "Não é possível Excluir a nota.\nCaso necessário desfaça o Fechamento de Estoque!");
  EXPECT_EQ(Notas(), "1");

  // Reopened, Yes deletes the invoice with its open title.
  Owner("DELETE FROM estoque_fechamento WHERE esf_cd_empresa = " + std::to_string(empresa_));
  ui_->answer(true);
  ui_->answer(true);
  j.BotaoExcluir();
  EXPECT_EQ(Notas(), "0");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_empresa = " + std::to_string(empresa_)), "0");
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 0);
  // Mail of nothing, and a mail whose address box is cancelled.
  j.EnviaNotaEntradaCompletaPorEmail(0);
  EXPECT_EQ(Ultima(), "Dados insuficiente");
}

TEST_F(JanelaNotaEntradaTest, CancellingTheMailAddressReportsTheMailAsNotSent) {
  ::qv::compras::teste::NotaEntradaDbTest::Item(1, a_, 2);
  const auto codigo = Insere();
  auto& j = Janela();
  j.PastaEmail = QDir::tempPath().toStdString();
  j.EnviaNotaEntradaCompletaPorEmail(codigo);
  ASSERT_FALSE(ui_->inputs().empty());
  EXPECT_EQ(ui_->inputs().back().caption.toStdString(), "Enviar Email");
  EXPECT_EQ(Ultima(), "Erro ao enviar Email");
}

// The item grid shows every column of the item its description lists (the keys the note links by
// aside: the item's, the note's, the product's, the grade's and the stock location's), sideways past
// the screen's width.
TEST_F(JanelaNotaEntradaTest, TheItemGridShowsEveryColumnOfTheItem) {
  auto& j = Janela();
  j.resize(1024, 640);
  QApplication::processEvents();
  auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(j.GridItens()->model());
  ASSERT_NE(modelo, nullptr);
  QStringList faltam;
  for (const char* campo :
       {"CONTROLEITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "REFERENCIA", "CODIGOBARRAS", "GRADEDESCRICAO", "CODCFOP",
        "CODUNIDADE", "QUANTIDADE", "FATOR", "FATORMULTDIV", "QUANTIDADEENTRADA", "VALORUNITARIO", "DESCONTO",
        "DESCONTOPERCENTUAL", "VALORDESCONTO", "VALORFRETE", "VALORSEGURO", "VALOROUTRASDESPESAS", "VALORTOTAL",
        "VALORTOTALLIQUIDO", "CODCSTORIGEM", "CODCST", "CODCSOSN", "ALIQUOTAICMS", "PERCENTUALREDBC", "VALORBCICMS",
        "VALORICMS", "VALORBCICMSST", "VALORICMSST", "VALORBCFCP", "ALIQUOTAFCP", "VALORFCP", "VALORFCPRET",
        "VALORBCFCPST", "ALIQUOTAFCPST", "VALORFCPST", "VALORFCPSTRET", "IPI", "IPIPERCENTUAL", "VALORIPI", "CODCSTIPI",
        "CODCSTPIS", "VALORBCPIS", "ALIQUOTAPIS", "VALORPIS", "CODCSTCOFINS", "VALORBCCOFINS", "ALIQUOTACOFINS",
        "VALORCOFINS", "VALORICMSDESONERACAO", "MOTIVOICMSDESONERACAO", "VALORBCICMSSTRETIDO", "PERCENTUALST",
        "VALORICMSSUBSTITUTO", "VALORICMSSTRETIDO", "VALORBCICMSSTRETIDODEST", "VALORICMSSTRETIDODEST",
        "ALIQUOTAICMSORIGINAL", "PERCENTUALREDBCORIGINAL", "VALORBCICMSORIGINAL", "VALORICMSORIGINAL", "CODCSTORIGINAL",
        "CODCSOSNORIGINAL", "VALORBCICMSSTORIGINAL", "VALORICMSSTORIGINAL", "VALORBCFCPSTORIGINAL",
        "ALIQUOTAFCPSTORIGINAL", "VALORFCPSTORIGINAL", "ALTERAESTOQUE", "MOVIMENTAESTOQUE", "LOCALIZADOVINCULO",
        "INDICADORTOTAL", "INFADICIONAIS", "VALORVENDAATUAL", "CUSTOATUAL", "QUANTIDADEATUAL", "ESTOQUEATUAL",
        "DATACUSTO", "CUSTOITEM", "MARKUPCALCULADO"}) {
    const int c = modelo->ColunaDoCampo(campo);
    if (c < 0 || j.GridItens()->isColumnHidden(c)) faltam << QString::fromLatin1(campo);
    else if (std::string_view(campo) != "IPI")
      EXPECT_NE(modelo->headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(campo)) << campo << " has no caption";
  }
  EXPECT_TRUE(faltam.isEmpty()) << faltam.join(", ").toStdString();
  EXPECT_LE(j.GridItens()->width(), 1024);
}

// A flag of the item reads as a word, never as its stored letter ("Desconto em %" showed "N"), and a
// CFOP as the code the note prints ("1.102", register code 2) also once the supplier's state narrows
// the lists to choose from to CFOPs of another destination.
TEST_F(JanelaNotaEntradaTest, TheItemGridReadsFlagsAsWordsAndTheCfopAsItsCodeWhateverTheSuppliersState) {
  auto& j = Janela();
  j.resize(1024, 640);
  NotaValida(j);
  auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(j.GridItens()->model());
  ASSERT_NE(modelo, nullptr);
  auto& i = j.cdsItens;
  i.First();
  auto mostra = [&](const char* campo) { return modelo->index(0, modelo->ColunaDoCampo(campo)).data().toString(); };
  auto letrasNuas = [&] {
    QStringList nuas;
    for (int c = 0; c < modelo->columnCount(); ++c)
      if (const QString t = modelo->index(0, c).data().toString(); !j.GridItens()->isColumnHidden(c) && (t == "S" || t == "N"))
        nuas << modelo->headerData(c, Qt::Horizontal).toString();
    return nuas;
  };
  EXPECT_TRUE(letrasNuas().isEmpty()) << letrasNuas().join(", ").toStdString();
  EXPECT_EQ(mostra("DESCONTOPERCENTUAL"), "Não");
  i.Edit();
  for (const char* flag : {"DESCONTOPERCENTUAL", "IPIPERCENTUAL", "LOCALIZADOVINCULO"}) i.FieldByName(flag).SetValue(Variant("S"));
  i.Post();
  for (const char* flag : {"DESCONTOPERCENTUAL", "IPIPERCENTUAL", "LOCALIZADOVINCULO", "ALTERAESTOQUE"})
    EXPECT_EQ(mostra(flag), "Sim") << flag;
  EXPECT_TRUE(letrasNuas().isEmpty()) << letrasNuas().join(", ").toStdString();

  EXPECT_EQ(mostra("CODCFOP"), "1.102");
  for (const char* uf : {"EX", "AC", "TO"}) {
    j.cdsDados.Edit();
    j.cdsDados.FieldByName("UFFORNECEDOR").SetValue(Variant(uf));
    j.FiltraCfopFornecedor();
    EXPECT_EQ(mostra("CODCFOP"), "1.102") << uf;
  }
  // For a person to look at: the grid at its CFOP, then scrolled to the flags.
  for (int t = 0; t < j.PaginasDados()->count(); ++t)
    if (j.PaginasDados()->widget(t)->isAncestorOf(j.GridItens())) j.PaginasDados()->setCurrentIndex(t);
  Foto(j, "nota_entrada_grade_cfop_fornecedor_exterior");
  j.GridItens()->scrollTo(modelo->index(0, modelo->ColunaDoCampo("DESCONTOPERCENTUAL")));
  Foto(j, "nota_entrada_grade_desconto_percentual");
  j.CancelaEdicaoNota();
}

TEST_F(JanelaNotaEntradaTest, TheItemGridKeepsItsLayoutBetweenOpenings) {
  const QString raiz = QDir::tempPath() + "/qv_entrada_layout_" + QString::number(empresa_);
  qv::os::InstallRoot::SetCaminho(raiz.toStdString());
  {
    auto& j = Janela();
    QApplication::processEvents();
    // Not the product's name (column 3), which is as wide as the longest name it shows.
    const int c = j.GridItens()->model()->columnCount() > 4 ? 4 : 0;
    j.GridItens()->setColumnWidth(c, 333);
    j.GridItens()->horizontalHeader()->moveSection(j.GridItens()->horizontalHeader()->visualIndex(c), 0);
    j.close();
    QApplication::processEvents();
  }
  EXPECT_TRUE(QFileInfo::exists(raiz + "/Conf/Grid/Cadastro_Notas_Entrada_Itens.ini"));
  auto& j = Janela();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(j.GridItens()->columnWidth(4), 333);
  EXPECT_EQ(j.GridItens()->horizontalHeader()->logicalIndex(0), 4);
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}


// The item grid's cells typed over in place with the keyboard, as a user checks the invoice against
// the supplier's paper: each keeps what is typed in the item, recalculates as the item panel does for
// the same field (quantity x unit price for the totals, quantity and factor for what enters stock) and
// shows the stored value; Esc gives the cell back.
TEST_F(JanelaNotaEntradaTest, TheItemGridsCellsAreTypedOverInPlaceAndRecalculateTheItem) {
  auto& j = Janela();
  j.resize(1024, 640);
  NotaValida(j);
  auto* grade = j.GridItens();
  auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model());
  ASSERT_NE(modelo, nullptr);
  for (int t = 0; t < j.PaginasDados()->count(); ++t)
    if (j.PaginasDados()->widget(t)->isAncestorOf(grade)) j.PaginasDados()->setCurrentIndex(t);
  j.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&j, 30000));
  auto& i = j.cdsItens;
  auto mostra = [&](const char* campo) { return modelo->index(0, modelo->ColunaDoCampo(campo)).data().toString().toStdString(); };
  auto moeda = [&](const char* campo) { return i.FieldByName(campo).AsCurrency().Formata(2); };
  // The first key goes to the grid, which opens the cell's editor with it; the rest to that editor.
  auto digita = [&](const char* campo, const QString& teclas, Qt::Key fim = Qt::Key_Return) {
    const int coluna = modelo->ColunaDoCampo(campo);
    ASSERT_GE(coluna, 0) << campo;
    grade->setFocus();
    grade->setCurrentIndex(modelo->index(0, coluna));
    QApplication::processEvents();
    for (int k = 0; k < teclas.size(); ++k) {
      QWidget* alvo = k == 0 ? grade : QApplication::focusWidget();
      ASSERT_NE(alvo, nullptr);
      QTest::keyClick(alvo, teclas[k].toLatin1());
      if (k == 0) ASSERT_NE(QApplication::focusWidget(), grade) << campo << ": no editor opened by typing";
    }
    QTest::keyClick(QApplication::focusWidget(), fim);
    for (int n = 0; n < 3; ++n) QApplication::processEvents();
  };

  // The item's ICMS as typed in the panel: 18 % of a base of 30,00.
  i.Edit();
  i.FieldByName("ALIQUOTAICMS").SetValue(Variant(18.0));
  i.FieldByName("VALORBCICMS").SetValue(C("30"));
  i.Post();
  // 10 x 2,00 typed in the panel; 15 typed over the quantity: gross and net 15 x 2,00 (the rule of the
  // item totals), 15 entering stock at factor 1, PIS on the net total, the ICMS of the typed base and
  // the invoice's ICMS total of it.
  digita("QUANTIDADE", "15");
  EXPECT_EQ(i.State(), qv::data::DataSetState::dsBrowse);
  EXPECT_EQ(i.FieldByName("QUANTIDADE").AsFloat(), 15);
  EXPECT_EQ(i.FieldByName("QUANTIDADEENTRADA").AsFloat(), 15);
  EXPECT_EQ(moeda("VALORTOTAL"), "30,00");
  EXPECT_EQ(moeda("VALORTOTALLIQUIDO"), "30,00");
  EXPECT_EQ(moeda("VALORBCPIS"), "30,00");
  EXPECT_EQ(moeda("VALORBCCOFINS"), "30,00");
  EXPECT_EQ(mostra("QUANTIDADE"), "15");
  EXPECT_EQ(mostra("QUANTIDADEENTRADA"), "15");
  EXPECT_EQ(mostra("VALORTOTALLIQUIDO"), "R$ 30,00");
  EXPECT_EQ(moeda("VALORICMS"), "5,40");
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALICMS").AsCurrency().Formata(2), "5,40");
  // Factor 3 multiplying: 45 enter, each costing 30,00 / 45; dividing: 5 enter at 6,00.
  digita("FATOR", "3");
  EXPECT_EQ(i.FieldByName("FATOR").AsFloat(), 3);
  EXPECT_EQ(i.FieldByName("QUANTIDADEENTRADA").AsFloat(), 45);
  EXPECT_EQ(moeda("VALORTOTAL"), "30,00");
  EXPECT_EQ(mostra("QUANTIDADEENTRADA"), "45");
  EXPECT_EQ(mostra("CUSTOITEM"), "R$ 0,6667");
  digita("FATORMULTDIV", "D");
  EXPECT_EQ(i.FieldByName("FATORMULTDIV").AsString(), "D");
  EXPECT_EQ(i.FieldByName("QUANTIDADEENTRADA").AsFloat(), 5);
  EXPECT_EQ(mostra("FATORMULTDIV"), "D");
  EXPECT_EQ(mostra("QUANTIDADEENTRADA"), "5");
  EXPECT_EQ(mostra("CUSTOITEM"), "R$ 6,00");
  // Esc: the typed quantity is given up, the item and the cell as they were.
  digita("QUANTIDADE", "7", Qt::Key_Escape);
  EXPECT_EQ(i.State(), qv::data::DataSetState::dsBrowse);
  EXPECT_EQ(i.FieldByName("QUANTIDADE").AsFloat(), 15);
  EXPECT_EQ(mostra("QUANTIDADE"), "15");

  // A code cell is a list of the register's codes; choosing the PIS situation sets the COFINS one too.
  const int colunaPis = modelo->ColunaDoCampo("CODCSTPIS");
  ASSERT_GE(colunaPis, 0);
  grade->setCurrentIndex(modelo->index(0, colunaPis));
  grade->edit(modelo->index(0, colunaPis));
  QApplication::processEvents();
  auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(lista, nullptr) << "the CST PIS cell opens no list";
  ASSERT_GT(lista->count(), 1) << "no PIS situations listed";
  const int atual = lista->currentIndex();
  QTest::keyClick(lista, atual + 1 < lista->count() ? Qt::Key_Down : Qt::Key_Up);
  const std::string escolhido = lista->currentText().toStdString();
  QTest::keyClick(lista, Qt::Key_Return);
  for (int n = 0; n < 3; ++n) QApplication::processEvents();
  EXPECT_EQ(i.State(), qv::data::DataSetState::dsBrowse);
  EXPECT_EQ(mostra("CODCSTPIS"), escolhido);
  EXPECT_EQ(i.FieldByName("CODCSTCOFINS").AsString(), i.FieldByName("CODCSTPIS").AsString());
  EXPECT_NE(i.FieldByName("CODCSTPIS").AsInteger(), 1);

  // CST register code 4 (not taxed) typed as its code in the CST cell: the item's ICMS goes, and with
  // it the invoice's ICMS total.
  ASSERT_TRUE(j.cdsCst.Locate("CODIGO", {Variant(4)})) << "no CST of register code 4";
  const QString isento = QString::fromStdString(j.cdsCst.FieldByName("CST").AsString());
  const int colunaCst = modelo->ColunaDoCampo("CODCST");
  grade->setCurrentIndex(modelo->index(0, colunaCst));
  grade->edit(modelo->index(0, colunaCst));
  QApplication::processEvents();
  auto* cst = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(cst, nullptr) << "the CST cell opens no list";
  QTest::keyClicks(cst, isento);
  QTest::keyClick(cst, Qt::Key_Return);
  for (int n = 0; n < 3; ++n) QApplication::processEvents();
  EXPECT_EQ(i.FieldByName("CODCST").AsInteger(), 4);
  EXPECT_EQ(mostra("CODCST"), isento.toStdString());
  for (const char* campo : {"ALIQUOTAICMS", "VALORBCICMS", "VALORICMS"}) EXPECT_EQ(moeda(campo), "0,00") << campo;
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALICMS").AsCurrency().Formata(2), "0,00");
}

// "Importar XML": a supplier's signed, authorised file becomes an invoice. The unknown supplier is
// registered, one item is found by its barcode, one is linked by hand in the grid, the links go
// with the invoice's batch, the file is kept among the imported files and the note confirmed.
TEST_F(JanelaNotaEntradaTest, ASuppliersFileBecomesAnInvoiceWithItsSupplierAndLinks) {
  const QString raiz = PreparaImportacao("qv_entrada_xml_");
  // A barcode of this run's product alone: other tests (and a retry of this one) give barcodes to
  // products of the same network.
  const std::string gtin = Gtin("789" + std::string(9 - std::min<std::size_t>(9, std::to_string(a_).size()), '0') +
                                std::to_string(a_).substr(0, 9));
  Owner("UPDATE produto SET pro_ds_codigobarras = '" + gtin + "', pro_fl_ativo = 'S', pro_cd_rede = " +
        std::to_string(qv::core::SessaoAtiva().IDRede()) + " WHERE pro_cd_produto = " +
        std::to_string(a_));
  Owner("UPDATE produto SET pro_fl_ativo = 'S', pro_cd_rede = " + std::to_string(qv::core::SessaoAtiva().IDRede()) +
        " WHERE pro_cd_produto = " + std::to_string(b_));
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.EntradaNota().Setmanifestaautomaticamente("S");
    cfg.MontaJsonSecao("ENTRADANOTA");
    cfg.Salva();
  }
  // The cloud store, and an NCM list that knows the file's NCM.
  qvfakes::FakeS3 s3Falso((raiz + "/s3").toStdString(), "AKIDTESTE", "segredo-s3");
  const auto redeAnterior = qv::core::ConfiguracaoRedeAtual();
  {
    auto rede = redeAnterior;
    rede.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3Falso.start());
    rede.s3AccessKey = "AKIDTESTE";
    rede.s3SecretKey = "segredo-s3";
    rede.s3BucketArquivos = "arquivos";
    qv::core::SetConfiguracaoRede(rede);
  }
  {
    qv::data::DataSet ncm;
    ncm.AddFieldDef("CODIGO", qv::core::ftInteger);
    ncm.AddFieldDef("NCM", qv::core::ftString, 8);
    ncm.CreateDataSet();
    ncm.Append();
    ncm.FieldByName("CODIGO").SetValue(Variant(901));
    ncm.FieldByName("NCM").SetValue(Variant("22030000"));
    ncm.Post();
    QDir().mkpath(raiz + "/Auxiliares");
    ncm.SaveToFile((raiz + "/Auxiliares/NCM.XML").toStdString());
  }
  Owner("UPDATE produto SET pro_cd_ncm = NULL WHERE pro_cd_produto = " + std::to_string(a_));
  teste::OpcoesNotaFornecedor o;
  o.destinatario = empresaCnpj;
  o.itens = 2;
  o.ajusta = [gtin](::nfe::TNFe& n) {
    n.Emit.CNPJCPF = "11222333000181";
    for (int i = 0; i < 2; ++i) n.Det[i].Prod.NCM = "22030000";
    n.Emit.EnderEmit.fone = "1133334444";
    n.Emit.EnderEmit.CEP = 1001000;
    n.Det[0].Prod.cEAN = gtin;
    n.Det[0].Prod.cEANTrib = gtin;
    n.Det[1].Prod.CFOP = "5405";
    n.Det[1].Prod.cEANTrib = "SEM GTIN";
    n.Det[1].Prod.cEAN = "SEM GTIN";
    // A unit no list of the installation has: the second item is incomplete until linked.
    n.Det[1].Prod.uCom = "ZZ";
    // The first item with ST and FCP ST (ICMS10), which the invoice keeps as the supplier's.
    auto& icms = n.Det[0].Imposto.ICMS;
    icms.CST = ::nfe::cst10;
    icms.vBCST = icms.vBCFCPST = Currency::FromInt(50);
    icms.pICMSST = Currency::FromInt(18);
    icms.vICMSST = Currency::FromInt(9);
    icms.pFCPST = Currency::FromInt(2);
    icms.vFCPST = Currency::FromInt(1);
  };
  std::string chave;
  const std::string arquivo = (raiz + "/fornecedor-nfe.xml").toStdString();
  const std::string xml = teste::NotaFornecedor(o, &chave);
  std::ofstream(arquivo, std::ios::binary) << xml;
  // The first item's vFCPST as the file states it (det nItem="1", imposto/ICMS/ICMS10).
  const auto posFcpSt = xml.find("<vFCPST>", xml.find("<det nItem=\"1\""));
  ASSERT_LT(posFcpSt, xml.find("<det nItem=\"2\"")) << "no vFCPST in the first item";
  const std::string fcpStDoArquivo = xml.substr(posFcpSt + 8, xml.find('<', posFcpSt + 8) - posFcpSt - 8);

  auto& j = Janela();
  std::vector<std::string> manifestadas;
  j.SetManifestaAutomaticamente([&](const std::string& k) { manifestadas.push_back(k); });
  ui_->clear();
  j.IncluirNFXML(arquivo);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  // The supplier registered from the file (other tests may register the same CNPJ for their network).
  const std::string fornecedor = j.cdsDados.FieldByName("CODFORNECEDOR").AsString();
  EXPECT_EQ(Valor("SELECT pju_ds_cnpj FROM pessoa_juridica WHERE pju_cd_pessoa = " + fornecedor), "11.222.333/0001-81");
  EXPECT_EQ(j.cdsDados.FieldByName("CHAVEACESSO").AsString(), chave);
  EXPECT_EQ(j.cdsDados.FieldByName("VIAXML").AsString(), "S");
  EXPECT_EQ(j.cdsDados.FieldByName("AVULSA").AsString(), "N");
  ASSERT_EQ(j.cdsItens.RecordCount(), 2);
  j.cdsItens.First();
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "S");
  EXPECT_EQ(j.cdsItens.FieldByName("INSEREVINCULOPRODUTO").AsString(), "S");
  EXPECT_EQ(j.cdsItens.FieldByName("CODPRODUTO").AsInteger(), a_);
  j.cdsItens.Next();
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "N");
  // The supplier's 5.405 enters as 1.403 (register key 47).
  EXPECT_EQ(j.cdsItens.FieldByName("CODCFOP").AsInteger(), 47);
  Foto(j, "importar-xml-vinculos");

  // The second item linked in the grid: its product's code typed into its "Cód. Prod" cell.
  const std::string externoB = Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_produto = " + std::to_string(b_));
  const std::string externoA = Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_produto = " + std::to_string(a_));
  // The "Cód. Prod" cell of that row with its editor open, on the active window as at the screen
  // (the cell editor closes when it loses the focus).
  auto abreCelula = [&](int linha, bool abre = true) {
    auto* grade = j.GridItens();
    auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model());
    ASSERT_NE(modelo, nullptr);
    const int coluna = modelo->ColunaDoCampo("CODIGOEXTERNOPRODUTO");
    ASSERT_GE(coluna, 0);
    const QModelIndex i = modelo->index(linha, coluna);
    for (int t = 0; t < j.PaginasDados()->count(); ++t)
      if (j.PaginasDados()->widget(t)->isAncestorOf(grade)) j.PaginasDados()->setCurrentIndex(t);
    j.activateWindow();
    // Until the window is active, focus changes close the cell's editor under the test; on a loaded
    // machine activation can take seconds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j, 30000));
    if (abre) {
      grade->setCurrentIndex(i);
      for (int n = 0; n < 3; ++n) QApplication::processEvents();
      grade->edit(i);
      QApplication::processEvents();
    }
  };
  auto vinculaNaGrade = [&](int linha, const std::string& codigo, bool abre = true) {
    auto* grade = j.GridItens();
    abreCelula(linha, abre);
    EXPECT_TRUE(grade->isVisible());
    EXPECT_EQ(grade->findChildren<QLineEdit*>(QStringLiteral("edVinculoCodProduto")).size(), 1);
    QLineEdit* editor = nullptr;
    for (auto* e : grade->findChildren<QLineEdit*>(QStringLiteral("edVinculoCodProduto")))
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << "no code editor on row " << linha;
    editor->setText(QString::fromStdString(codigo));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
  };
  // A linked item takes no code in the grid.
  EXPECT_FALSE(j.ItemVinculavelNaGrade(0));
  ASSERT_TRUE(j.ItemVinculavelNaGrade(1));
  // The cell's "Produto" button opens the look-up of active products. Cancelled, the item stays as
  // the file gave it; a pick that leaves the item incomplete (neither the file's unit nor the product
  // has one the installation lists) is refused by the item checks and the item returns to the file's data.
  auto clicaProduto = [&](std::function<void(qv::core::gui::TForm_Pesquisa_v2&)> naPesquisa) {
    auto* grade = j.GridItens();
    abreCelula(1);
    QToolButton* botao = nullptr;
    for (auto* b : grade->findChildren<QToolButton*>(QStringLiteral("btnVinculoProduto")))
      if (b->isVisible()) botao = b;
    ASSERT_NE(botao, nullptr) << "no \"Produto\" button in the cell";
    EXPECT_EQ(botao->text().toStdString(), "Produto");
    Foto(j, "vinculo-botao-produto");
    qv::core::gui::teste::QuandoAberta(std::move(naPesquisa));
    botao->click();
    for (int n = 0; n < 5; ++n) QApplication::processEvents();
  };
  bool pesquisou = false;
  clicaProduto([&](qv::core::gui::TForm_Pesquisa_v2& d) {
    pesquisou = true;
    d.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  });
  EXPECT_TRUE(pesquisou);
  j.cdsItens.SetRecNo(2);
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "N");
  EXPECT_TRUE(j.cdsItens.FieldByName("CODPRODUTO").IsNull());
  ui_->clear();
  bool escolheu = false;
  clicaProduto([&](qv::core::gui::TForm_Pesquisa_v2& d) {
    d.findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    auto* grade = d.findChild<QTableView*>(QStringLiteral("cxGrid1"));
    auto* m = grade->model();
    for (int r = 0; r < m->rowCount() && !escolheu; ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        if (m->index(r, c).data().toString().toStdString() == externoB) {
          grade->setCurrentIndex(m->index(r, 0));
          escolheu = true;
          break;
        }
    d.findChild<QPushButton*>(escolheu ? QStringLiteral("btnConfirmar") : QStringLiteral("btnCancelar"))->click();
  });
  ASSERT_TRUE(escolheu) << "product " << externoB << " not offered";
  EXPECT_NE(Caixas().find("Item 2"), std::string::npos) << Caixas();
  j.cdsItens.SetRecNo(2);
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "N");
  EXPECT_TRUE(j.cdsItens.FieldByName("CODPRODUTO").IsNull());
  EXPECT_EQ(j.cdsItens.FieldByName("NOMEPRODUTO").AsString(), j.cdsItens.FieldByName("NOMEPRODUTOXML").AsString());
  ui_->clear();
  vinculaNaGrade(1, externoB);
  j.cdsItens.SetRecNo(2);
  EXPECT_EQ(j.cdsItens.FieldByName("CODPRODUTO").AsInteger(), b_);
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "S");
  EXPECT_EQ(j.cdsItens.FieldByName("INSEREVINCULOPRODUTO").AsString(), "S");
  Foto(j, "vinculo-na-grade");

  auto salva = [&] { return SalvaImportada(j); };
  const bool gravou = salva();
  ASSERT_TRUE(gravou) << Caixas();
  EXPECT_NE(Caixas().find("Deseja atualizar NCM dos produtos?"), std::string::npos) << Caixas();
  const std::string links = "SELECT string_agg(vip_ds_codprodutofornecedor || '>' || vip_cd_produto, ',' ORDER BY "
                            "vip_ds_codprodutofornecedor) FROM vinculoproduto WHERE vip_cd_pessoa = " + fornecedor;
  EXPECT_EQ(Valor(links), "P1>" + std::to_string(a_) + ",P2>" + std::to_string(b_));
  // The products took the file's NCM (register code of the list row), as answered.
  EXPECT_EQ(Valor("SELECT pro_cd_ncm FROM produto WHERE pro_cd_produto = " + std::to_string(a_)), "901");
  EXPECT_TRUE(QFileInfo::exists(raiz + "/DFe/XMLImportados/fornecedor-nfe.xml"));
  // In the cloud after the commit, under the company's month folder, its key on the invoice.
  const std::string s3 = Valor("SELECT nen_ds_caminhoxmls3 FROM nota_entrada WHERE nen_ds_chave = '" + chave + "'");
  EXPECT_EQ(s3.substr(0, 27), empresaCnpj + "/EntradaNota/");
  EXPECT_TRUE(QFileInfo::exists(raiz + "/s3/arquivos/" + QString::fromStdString(s3).replace("/", "%2F"))) << s3;
  EXPECT_EQ(manifestadas, std::vector<std::string>{chave});
  // The supplier's FCP ST of the first item stored as its own and read back with the invoice.
  const std::string notaGravada = Valor("SELECT nen_cd_nota_entrada FROM nota_entrada WHERE nen_ds_chave = '" + chave + "'");
  EXPECT_EQ(Valor("SELECT (nei_vl_fcpst_original = " + fcpStDoArquivo + ")::text FROM notaentrada_item WHERE "
                  "nei_cd_controleitem = 1 AND nei_cd_nota_entrada = " + notaGravada),
            "true");
  j.Editar(std::stoll(notaGravada));
  j.cdsItens.First();
  EXPECT_EQ(j.cdsItens.FieldByName("VALORFCPSTORIGINAL").AsCurrency(), *Currency::Parse(fcpStDoArquivo));
  j.CancelaEdicaoNota();

  // The supplier's next note: both items found by the stored links. The dialog undoes the first,
  // the button the second (asked, as it was stored); the links stay until the save, which learns
  // the new ones in their place.
  o.ajusta = [primeira = o.ajusta](::nfe::TNFe& n) {
    primeira(n);
    n.Ide.nNF = 778;
  };
  std::string chave2;
  const std::string arquivo2 = (raiz + "/fornecedor-nfe-2.xml").toStdString();
  std::ofstream(arquivo2, std::ios::binary) << teste::NotaFornecedor(o, &chave2);
  ui_->clear();
  j.IncluirNFXML(arquivo2);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  for (j.cdsItens.First(); !j.cdsItens.Eof(); j.cdsItens.Next()) {
    EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "S");
    EXPECT_EQ(j.cdsItens.FieldByName("INSEREVINCULOPRODUTO").AsString(), "N");
  }
  j.ExibeDesvinculaProdutos = [](QDialog& d) {
    auto& dialogo = dynamic_cast<TForm_Input_Desvincula_Produto_NotaEntrada&>(d);
    EXPECT_EQ(dialogo.cdsProdutos.RecordCount(), 2);
    dialogo.cdsProdutos.First();
    dialogo.MarcaLinha();
    dialogo.btnDesvincularClick();
    return d.result() == QDialog::Accepted;
  };
  j.DesvincularVariosProdutos();
  j.cdsItens.First();
  EXPECT_EQ(j.cdsItens.FieldByName("CODPRODUTO").AsString(), "");
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "N");
  j.cdsItens.Next();
  ui_->clear();
  ui_->answer(true);
  j.DesvinculaProdutoItem();
  EXPECT_EQ(Ultima().rfind("Esse produto foi vinculado em notas anteriores.", 0), 0u) << Ultima();
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "N");
  EXPECT_EQ(j.VinculosDesfeitos(), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(Valor(links), "P1>" + std::to_string(a_) + ",P2>" + std::to_string(b_)) << "removed only by the save";
  // Linked in the grid, the next item's cell opens for its code at once. "P1" takes another
  // product, "P2" its old one again: one link replaced, the other kept.
  vinculaNaGrade(0, externoB);
  vinculaNaGrade(1, externoB, false);
  ASSERT_TRUE(salva()) << Caixas();
  EXPECT_EQ(Valor(links), "P1>" + std::to_string(b_) + ",P2>" + std::to_string(b_));
  qv::core::SetConfiguracaoRede(redeAnterior);
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

// "Cadast&rar Produto XML": three unlinked items, two of one barcode and supplier code, become two
// proposals (twice the unit price, markup 100, no barcode for "SEM GTIN"); once both are saved,
// all three items are linked. "Cadast&rar Produto" opens the product window on the same proposal.
TEST_F(JanelaNotaEntradaTest, UnlinkedItemsAreRegisteredAsProductsAndLinked) {
  qv::registers::RegistraJanelasCadastros();
  const QString raiz = PreparaImportacao("qv_entrada_xml_cadastro_");
  // A barcode no product of the network has.
  const std::string gtin = Gtin("78" + std::to_string(100000000 + empresa_ % 900000000).substr(0, 9) + "9");
  teste::OpcoesNotaFornecedor o;
  o.destinatario = empresaCnpj;
  o.itens = 3;
  o.ajusta = [gtin](::nfe::TNFe& n) {
    n.Emit.CNPJCPF = "11222333000181";
    n.Ide.nNF = 4400 + static_cast<int>(gtin[10] - '0');
    for (int i = 0; i < 3; ++i) {
      n.Det[i].Prod.cProd = i < 2 ? "Q1" : "Q3";
      n.Det[i].Prod.cEAN = n.Det[i].Prod.cEANTrib = i < 2 ? gtin : "SEM GTIN";
    }
  };
  const std::string arquivo = (raiz + "/cadastro-nfe.xml").toStdString();
  std::ofstream(arquivo, std::ios::binary) << teste::NotaFornecedor(o);
  auto& j = Janela();
  ui_->clear();
  j.IncluirNFXML(arquivo);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  ASSERT_EQ(j.cdsItens.RecordCount(), 3);
  j.cdsItens.Last();
  const Currency unitario = j.cdsItens.FieldByName("VALORUNITARIO").AsCurrency();

  std::vector<std::int64_t> novos;
  j.ExibeCadastroProdutos = [&](QDialog& d) {
    auto& p = dynamic_cast<qv::registers::TForm_Cadastro_ProdutoXML&>(d).cdsDados;
    EXPECT_EQ(p.RecordCount(), 2);
    for (p.First(); !p.Eof(); p.Next()) {
      const bool comBarras = p.FieldByName("CODIGOFORNECEDOR").AsString() == "Q1";
      EXPECT_EQ(p.FieldByName("CODIGOBARRAS").AsString(), comBarras ? gtin : "");
      EXPECT_EQ(p.FieldByName("PRECO").AsCurrency(), unitario + unitario);
      EXPECT_EQ(p.FieldByName("MARKUP").AsCurrency(), Currency::FromInt(100));
      EXPECT_EQ(p.FieldByName("ATIVO").AsString(), "S");
      // Saved there: each row gets its new product's key.
      const auto codigo = std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, "
                                           "pro_vl_custo, pro_fl_ativo, pro_cd_rede) VALUES ('NOVO " +
                                           p.FieldByName("CODIGOFORNECEDOR").AsString() + "', 0, 'N', 0, 'S', " +
                                           std::to_string(qv::core::SessaoAtiva().IDRede()) +
                                           ") RETURNING pro_cd_produto"));
      novos.push_back(codigo);
      p.Edit();
      p.FieldByName("CODIGO").SetValue(Variant(codigo));
      p.Post();
    }
    return true;
  };
  j.CadastraProdutosXml();
  ASSERT_EQ(novos.size(), 2u);
  std::string vinculos;
  for (j.cdsItens.First(); !j.cdsItens.Eof(); j.cdsItens.Next())
    vinculos += j.cdsItens.FieldByName("CODPRODFORNECEDOR").AsString() + ">" +
                std::to_string(j.cdsItens.FieldByName("CODPRODUTO").AsInteger()) +
                j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString() + " ";
  EXPECT_EQ(vinculos, "Q1>" + std::to_string(novos[0]) + "S Q1>" + std::to_string(novos[0]) + "S Q3>" +
                          std::to_string(novos[1]) + "S ");

  // One product by hand from the last item: asked first, as it is linked now.
  ui_->clear();
  ui_->answer(true);
  j.cdsItens.Last();
  j.CadastraProdutoItem();
  EXPECT_EQ(Ultima(), "Produto já está vinculado. Deseja fazer novo cadastro?");
  qv::registers::TForm_Cadastro_Produto* produto = nullptr;
  for (auto* t : QApplication::topLevelWidgets())
    if (auto* p = dynamic_cast<qv::registers::TForm_Cadastro_Produto*>(t)) produto = p;
  ASSERT_NE(produto, nullptr) << Caixas();
  EXPECT_EQ(produto->cdsDados.FieldByName("DESCRICAO").AsString(),
            qv::text::Maiusculas(j.cdsItens.FieldByName("NOMEPRODUTO").AsString()));
  EXPECT_EQ(produto->cdsDados.FieldByName("PRECO").AsCurrency(), unitario + unitario);
  EXPECT_EQ(produto->cdsDados.FieldByName("CODIGOBARRAS").AsString(), "");
  EXPECT_EQ(produto->cdsDados.FieldByName("MARKUP").AsCurrency(), Currency::FromInt(100));
  delete produto;
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

// "Cadast&rar Produto" from an unlinked item: the product the user completes and saves in its window
// links the item, and the product's cost is the cost the item shows ("Custo", CUSTOITEM), not 0.
TEST_F(JanelaNotaEntradaTest, AProductRegisteredFromAnItemLinksItWithTheItemsCost) {
  qv::registers::RegistraJanelasCadastros();
  const QString raiz = PreparaImportacao("qv_entrada_xml_um_produto_");
  teste::OpcoesNotaFornecedor o;
  o.destinatario = empresaCnpj;
  o.itens = 2;
  o.ajusta = [](::nfe::TNFe& n) {
    n.Emit.CNPJCPF = "11222333000181";
    n.Ide.nNF = 4480;
    for (int i = 0; i < 2; ++i) {
      n.Det[i].Prod.cProd = i == 0 ? "U1" : "U2";
      n.Det[i].Prod.cEAN = n.Det[i].Prod.cEANTrib = "SEM GTIN";
    }
  };
  const std::string arquivo = (raiz + "/um-produto-nfe.xml").toStdString();
  std::ofstream(arquivo, std::ios::binary) << teste::NotaFornecedor(o);
  const std::string grupo = Owner("INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('MERCEARIA', " +
                                  std::to_string(empresa_) + ", " + std::to_string(qv::core::SessaoAtiva().IDRede()) +
                                  ") RETURNING gru_cd_grupo");
  auto& j = Janela();
  ui_->clear();
  j.IncluirNFXML(arquivo);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  ASSERT_EQ(j.cdsItens.RecordCount(), 2);
  j.cdsItens.First();
  ASSERT_EQ(j.cdsItens.FieldByName("CODPRODUTO").AsInteger(), 0);
  // The item's unit cost by the entry rule: its net value (vProd 100,25, no discount) with no freight,
  // insurance, IPI, other expenses or ST, over its 2 units.
  const std::string custo = "50.1250";
  j.CadastraProdutoItem();
  qv::registers::TForm_Cadastro_Produto* produto = nullptr;
  for (auto* t : QApplication::topLevelWidgets())
    if (auto* p = dynamic_cast<qv::registers::TForm_Cadastro_Produto*>(t)) produto = p;
  ASSERT_NE(produto, nullptr) << Caixas();
  // Opened to insert one product, the window may close itself once it is saved.
  const QPointer<qv::registers::TForm_Cadastro_Produto> aberto(produto);
  EXPECT_EQ(QLocale::c().toString(produto->cdsDados.FieldByName("CUSTO").AsFloat(), 'f', 4).toStdString(), custo);
  // The user moves on in the invoice's grid while the product window is open.
  j.cdsItens.Last();
  // What the item does not bring, typed as a user completes the product: the group and the exit data.
  const std::pair<const char*, Variant> v[] = {{"CODGRUPO", Variant(std::stoll(grupo))},
                                               {"CODCFOPSAIDA", Variant(242)},
                                               {"CODORIGEMCSTENTRADA", Variant(1)},
                                               {"CODCSTENTRADA", Variant(1)},
                                               {"CODCSTSAIDA", Variant(1)},
                                               {"CODNCM", Variant(1)},
                                               {"GERAPRODUCAOAUTOMATICA", Variant("N")},
                                               {"CODCSTPISSAIDA", Variant(1)},
                                               {"CODCSTCOFINSSAIDA", Variant(1)}};
  for (const auto& [k, x] : v) produto->cdsDados.FieldByName(k).SetValue(x);
  for (const char* unidade : {"CODUNIDADEENTRADA", "CODUNIDADESAIDA"})
    if (produto->cdsDados.FieldByName(unidade).IsNull()) produto->cdsDados.FieldByName(unidade).SetValue(Variant(1));
  ui_->clear();
  auto* salvar = produto->findChild<QToolButton*>(QStringLiteral("btnSalvar"));
  ASSERT_NE(salvar, nullptr);
  salvar->click();
  QApplication::processEvents();
  const std::string nome = qv::text::Maiusculas(j.cdsItens.Locate("CODPRODFORNECEDOR", {Variant("U1")})
                                                    ? j.cdsItens.FieldByName("NOMEPRODUTOXML").AsString()
                                                    : std::string());
  const std::string chave =
      Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = '" + nome + "' AND pro_cd_rede = " +
            std::to_string(qv::core::SessaoAtiva().IDRede()));
  ASSERT_FALSE(chave.empty()) << "the product is saved: " << Caixas();
  EXPECT_EQ(Valor("SELECT count(*) FROM produto WHERE round(pro_vl_custo::numeric, 4) = " + custo +
                  " AND pro_cd_produto = " + chave),
            "1");
  // The item it came from is linked to it (and only that one), as a link made by hand.
  ASSERT_TRUE(j.cdsItens.Locate("CODPRODFORNECEDOR", {Variant("U1")}));
  EXPECT_EQ(std::to_string(j.cdsItens.FieldByName("CODPRODUTO").AsInteger()), chave);
  EXPECT_EQ(j.cdsItens.FieldByName("LOCALIZADOVINCULO").AsString(), "S");
  EXPECT_EQ(j.cdsItens.FieldByName("NOMEPRODUTO").AsString(), nome);
  ASSERT_TRUE(j.cdsItens.Locate("CODPRODFORNECEDOR", {Variant("U2")}));
  EXPECT_EQ(j.cdsItens.FieldByName("CODPRODUTO").AsInteger(), 0);
  delete aberto.data();
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

// A file whose item cites a purchase order of the company with another quantity: the divergence
// dialog shows both, and closing it leaves the new invoice empty, nothing of the file used.
TEST_F(JanelaNotaEntradaTest, ACitedOrderWithAnotherQuantityStopsTheImportWithTheDialog) {
  const QString raiz = PreparaImportacao("qv_entrada_xml_pedido_");
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.EntradaNota().Setcomparapedidocompranota("S");
    cfg.MontaJsonSecao("ENTRADANOTA");
    cfg.Salva();
  }
  const auto e = std::to_string(empresa_);
  const std::string pedido = Owner("INSERT INTO pedido_compra (pdc_cd_empresa, pdc_cd_responsavel, pdc_cd_fornecedor, "
                                   "pdc_cd_empresa_pedido, pdc_dt_emissao, pdc_dt_entrega, pdc_vl_total, pdc_fl_status) "
                                   "VALUES (" + e + ", " + std::to_string(fornecedor_) + ", " + std::to_string(fornecedor_) +
                                   ", " + e + ", current_date, current_date, 50, 'A') RETURNING pdc_cd_pedido_compra");
  Owner("INSERT INTO pedido_compra_item (pci_cd_pedido_compra, pci_cd_ordem, pci_cd_produto, pci_vl_unitario, "
        "pci_qt_quantidade, pci_vl_total) VALUES (" + pedido + ", 1, " + std::to_string(a_) + ", 10, 5, 50)");
  const std::string numero = Valor("SELECT pdc_cd_numero FROM pedido_compra WHERE pdc_cd_pedido_compra = " + pedido);
  teste::OpcoesNotaFornecedor o;
  o.destinatario = empresaCnpj;
  o.ajusta = [numero](::nfe::TNFe& n) {
    n.Emit.CNPJCPF = "11222333000181";
    n.Det[0].Prod.xPed = numero;
    n.Det[0].Prod.nItemPed = "1";
  };
  const std::string arquivo = (raiz + "/pedido-nfe.xml").toStdString();
  std::ofstream(arquivo, std::ios::binary) << teste::NotaFornecedor(o);
  auto& j = Janela();
  std::vector<std::string> vistas;
  QTimer fecha;
  fecha.setInterval(20);
  QObject::connect(&fecha, &QTimer::timeout, [&vistas] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      vistas.push_back(d->metaObject()->className());
      d->reject();
    }
  });
  fecha.start();
  ui_->clear();
  j.IncluirNFXML(arquivo);
  fecha.stop();
  EXPECT_EQ(vistas, std::vector<std::string>{"qv::compras::TForm_Input_Divergencia_PedidoCompra_NotaEntrada"}) << Caixas();
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(j.cdsDados.FieldByName("CHAVEACESSO").AsString(), "");
  EXPECT_TRUE(j.cdsItens.IsEmpty());
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

TEST(CfopSaidaInterna, TheStatesExitCfopOfTheSameOperation) {
  for (const auto& [cfop, saida] : std::vector<std::pair<std::string, std::string>>{
           {"6.102", "5.102"}, {"2.403", "5.403"}, {"5.404", "5.405"}, {"6.404", "5.405"}, {"1.1", "5."}})
    EXPECT_EQ(TForm_Cadastro_NotasEntrada::CfopSaidaInterna(cfop), saida) << cfop;
}

// An imported note's totals read in two decimals, its items' CFOP as the code, and its items take the
// file's CST, CSOSN and unit as the keys of the code lists the window shows, found by their codes: the shared tables key CST 00 as 1 and 20 as 3, CSOSN 101 as 1 and 102
// as 2; the unit is the row of its abbreviation. Before, the lists were loaded without their code
// column and every imported item came without them ("CST ou CSOSN não informado" on saving).
TEST_F(JanelaNotaEntradaTest, AnImportedNoteTakesTheFilesCodesAndShowsItsTotalsAsMoney) {
  const QString raiz = PreparaImportacao("qv_entrada_xml_listas_");
  // The install's folder of code lists, which the window fills from the server.
  QDir().mkpath(raiz + "/Auxiliares");
  struct Caso {
    ::nfe::TpcnCSTIcms cst;
    ::nfe::TpcnCSOSNIcms csosn;
    const char* unidade;
    std::int64_t codCst, codCsosn;  // codCst -1: a CSOSN's item, whose CST the window sets itself
  };
  // A supplier of the normal regime writes CSTs, one of the Simples Nacional CSOSNs: a note each.
  const std::vector<std::vector<Caso>> notas{
      {{::nfe::cst00, ::nfe::csosnVazio, "KG", 1, 0}, {::nfe::cst20, ::nfe::csosnVazio, "UN", 3, 0}},
      {{::nfe::cstVazio, ::nfe::csosn101, "KG", -1, 1}, {::nfe::cstVazio, ::nfe::csosn102, "UN", -1, 2}}};
  auto& j = Janela();
  for (const auto& casos : notas) {
    teste::OpcoesNotaFornecedor o;
    o.destinatario = empresaCnpj;
    o.itens = static_cast<int>(casos.size());
    o.ajusta = [&casos](::nfe::TNFe& n) {
      if (casos[0].codCsosn) n.Emit.CRT = ::nfe::crtSimplesNacional;
      // The note's totals as its file gives them (ICMSTot's vICMS and vNF).
      n.Total.ICMSTot.vICMS = Currency::FromDouble(163.8);
      n.Total.ICMSTot.vNF = Currency::FromDouble(910);
      for (std::size_t i = 0; i < casos.size(); ++i) {
        auto& d = n.Det[static_cast<int>(i)];
        // No barcode: the items stay the file's, unlinked to any product of the network.
        d.Prod.cEAN = d.Prod.cEANTrib = "SEM GTIN";
        d.Prod.uCom = casos[i].unidade;
        d.Imposto.ICMS.CST = casos[i].cst;
        d.Imposto.ICMS.CSOSN = casos[i].csosn;
      }
    };
    const std::string arquivo = (raiz + "/listas-nfe.xml").toStdString();
    std::ofstream(arquivo, std::ios::binary) << teste::NotaFornecedor(o);
    ui_->clear();
    j.IncluirNFXML(arquivo);
    ASSERT_TRUE(j.Incluindo) << Caixas();
    ASSERT_EQ(j.cdsItens.RecordCount(), static_cast<int>(casos.size()));
    // Read as money, in reais and two decimals (they read "163,8" and "910").
    for (const auto& [editor, texto] : {std::pair{"edTOTALICMS", "R$ 163,80"}, std::pair{"edTOTALNOTA", "R$ 910,00"}})
      EXPECT_EQ(j.findChild<QLineEdit*>(QString::fromLatin1(editor))->text().toStdString(), texto) << editor;
    auto* modelo = j.GridItens()->model();
    const int colunaCfop = dynamic_cast<qv::core::gui::DataSetTableModel&>(*modelo).ColunaDoCampo("CODCFOP");
    ASSERT_GE(colunaCfop, 0);
    j.cdsItens.First();
    for (const auto& c : casos) {
      SCOPED_TRACE(c.unidade + std::string(" ") + std::to_string(c.codCst) + "/" + std::to_string(c.codCsosn));
      // The supplier's 5.102 (a sale inside the state) enters as 1.102, and the grid shows that code,
      // not the register's key it stores (it read "2").
      EXPECT_EQ(modelo->index(j.cdsItens.RecNo() - 1, colunaCfop).data().toString().toStdString(), "1.102");
      if (c.codCst >= 0) {
        EXPECT_EQ(j.cdsItens.FieldByName("CODCST").AsInteger(), c.codCst);
      }
      EXPECT_EQ(j.cdsItens.FieldByName("CODCSOSN").AsInteger(), c.codCsosn);
      EXPECT_EQ(j.cdsItens.FieldByName("CODUNIDADE").AsString(),
                Valor(std::string("SELECT uni_cd_unidade FROM auxiliares.unidade_medida WHERE uni_ds_unidade = '") +
                      c.unidade + "' ORDER BY uni_cd_unidade LIMIT 1"));
      j.cdsItens.Next();
    }
    j.CancelaEdicaoNota();
  }
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

// The supplier's FCP ST of an imported item (the file's vFCPST of ICMS10) is kept as its own, so a
// CST that says the tax was charged before moves ICMS ST and FCP ST into the item's cost, and giving
// the CST back takes both out again: the FCP ST was lost (read as 0), and only the ICMS ST moved.
TEST_F(JanelaNotaEntradaTest, AnImportedItemCharged60MovesItsStIntoTheCostAndLosesItsIcmsUntilTheFilesCstIsBack) {
  const QString raiz = PreparaImportacao("qv_entrada_xml_fcpst_");
  QDir().mkpath(raiz + "/Auxiliares");
  teste::OpcoesNotaFornecedor o;
  o.destinatario = empresaCnpj;
  o.ajusta = [](::nfe::TNFe& n) {
    auto& d = n.Det[0];
    d.Prod.cEAN = d.Prod.cEANTrib = "SEM GTIN";
    d.Prod.qCom = d.Prod.qTrib = Currency::FromInt(7);
    d.Prod.vUnCom = d.Prod.vUnTrib = 10;
    d.Prod.vProd = Currency::FromInt(70);
    auto& icms = d.Imposto.ICMS;
    icms.CST = ::nfe::cst10;
    icms.vBC = Currency::FromInt(70);
    icms.pICMS = Currency::FromInt(18);
    icms.vICMS = *Currency::Parse("12.6");
    icms.vBCST = Currency::FromInt(100);
    icms.pICMSST = Currency::FromInt(18);
    icms.vICMSST = Currency::FromInt(12);
    icms.vBCFCPST = Currency::FromInt(100);
    icms.pFCPST = Currency::FromInt(2);
    icms.vFCPST = Currency::FromInt(2);
    n.Total.ICMSTot.vST = Currency::FromInt(12);
    n.Total.ICMSTot.vFCPST = Currency::FromInt(2);
  };
  const std::string xml = teste::NotaFornecedor(o);
  // The item's own figures as the file states them (det/prod/qCom, det/imposto/ICMS/ICMS10).
  auto doItem = [&xml](const char* tag) {
    const auto det = xml.find("<det ");
    const std::string abre = std::string("<") + tag + ">";
    const auto p = xml.find(abre, det);
    EXPECT_NE(p, std::string::npos) << tag;
    if (p == std::string::npos) return 0.0;
    const auto ini = p + abre.size();
    return std::stod(xml.substr(ini, xml.find('<', ini) - ini));
  };
  const double vFCPST = doItem("vFCPST"), vICMSST = doItem("vICMSST"), qCom = doItem("qCom"), vUnCom = doItem("vUnCom");
  ASSERT_GT(vFCPST, 0) << "the file has no FCP ST for the item";
  const std::string arquivo = (raiz + "/fcpst-nfe.xml").toStdString();
  std::ofstream(arquivo, std::ios::binary) << xml;
  auto& j = Janela();
  ui_->clear();
  j.IncluirNFXML(arquivo);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  auto& i = j.cdsItens;
  ASSERT_EQ(i.RecordCount(), 1);
  i.First();
  EXPECT_DOUBLE_EQ(i.FieldByName("VALORFCPSTORIGINAL").AsFloat(), vFCPST);
  EXPECT_DOUBLE_EQ(i.FieldByName("VALORFCPST").AsFloat(), vFCPST);
  auto reais = [](double v) { return Currency::FromDouble(v).Formata(2); };
  const double totalFcpSt = j.cdsDados.FieldByName("TOTALFCPST").AsFloat();
  const double totalIcms = j.cdsDados.FieldByName("TOTALICMS").AsFloat();
  const double totalBcIcms = j.cdsDados.FieldByName("TOTALBCICMS").AsFloat();
  const double vICMS = doItem("vICMS"), vBC = doItem("vBC"), pICMS = doItem("pICMS");
  ASSERT_GT(vICMS, 0) << "the file has no ICMS for the item";
  EXPECT_DOUBLE_EQ(i.FieldByName("VALORICMS").AsFloat(), vICMS);
  const std::int64_t cstOriginal = i.FieldByName("CODCST").AsInteger();
  // CST register code 9 (charged before): the unit price grows by (ST + FCP ST) / quantity, rounded,
  // the gross total by both, and the header's FCP ST total drops by the item's.
  auto mudaCst = [&](std::int64_t cst) {
    i.Edit();
    i.FieldByName("CODCST").SetValue(Variant(cst));
    j.AplicaRegrasCst();
    i.Post();
  };
  mudaCst(9);
  EXPECT_EQ(i.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), reais(vUnCom + std::round((vICMSST + vFCPST) / qCom * 100) / 100));
  EXPECT_EQ(i.FieldByName("VALORTOTAL").AsCurrency().Formata(2), reais(vUnCom * qCom + vICMSST + vFCPST));
  EXPECT_EQ(i.FieldByName("VALORFCPST").AsCurrency().Formata(2), "0,00");
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALFCPST").AsCurrency().Formata(2), reais(totalFcpSt - vFCPST));
  // Its own ICMS goes too (the tax was charged before), out of the invoice's ICMS totals with it.
  for (const char* campo : {"VALORICMS", "VALORBCICMS", "ALIQUOTAICMS", "PERCENTUALREDBC"})
    EXPECT_EQ(i.FieldByName(campo).AsCurrency().Formata(2), "0,00") << campo;
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALICMS").AsCurrency().Formata(2), reais(totalIcms - vICMS));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALBCICMS").AsCurrency().Formata(2), reais(totalBcIcms - vBC));
  // The file's CST again: every figure as the file gave it.
  mudaCst(cstOriginal);
  EXPECT_EQ(i.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), reais(vUnCom));
  EXPECT_EQ(i.FieldByName("VALORTOTAL").AsCurrency().Formata(2), reais(vUnCom * qCom));
  EXPECT_EQ(i.FieldByName("VALORFCPST").AsCurrency().Formata(2), reais(vFCPST));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALFCPST").AsCurrency().Formata(2), reais(totalFcpSt));
  EXPECT_EQ(i.FieldByName("VALORICMS").AsCurrency().Formata(2), reais(vICMS));
  EXPECT_EQ(i.FieldByName("VALORBCICMS").AsCurrency().Formata(2), reais(vBC));
  EXPECT_EQ(i.FieldByName("ALIQUOTAICMS").AsCurrency().Formata(2), reais(pICMS));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALICMS").AsCurrency().Formata(2), reais(totalIcms));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALBCICMS").AsCurrency().Formata(2), reais(totalBcIcms));
  j.CancelaEdicaoNota();
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

// The supplier's name beside its code is read by a screen reader as what it is: laid under the "Data
// Entrada" caption's column, it took that name.
TEST_F(JanelaNotaEntradaTest, TheSuppliersCodeAndNameAreNamedByTheirCaption) {
  auto& j = Janela();
  // As the program names them when the page shows: from the box the header is laid in.
  qv::ui::nameInputs(j.findChild<QWidget*>(QStringLiteral("edNomeFornecedor"))->parentWidget());
  for (const auto& [editor, nome] : {std::pair{"edtbtnFornecedor", "Fornecedor"},
                                     std::pair{"edNomeFornecedor", "Nome do Fornecedor"},
                                     std::pair{"edDataEntrada", "Data Entrada"}}) {
    auto* e = j.findChild<QWidget*>(QString::fromLatin1(editor));
    ASSERT_NE(e, nullptr) << editor;
    EXPECT_EQ(e->accessibleName().toStdString(), nome) << editor;
  }
}

// At 1024×640 an imported item reads as the user checks it against the supplier's note: the
// grid's first columns (the product, CFOP, quantities, amounts, cost and price) inside it with
// their captions whole, the file's code and the product's name whole, the amounts and quantities
// whole; the item's other columns follow them, reached by scrolling sideways, each read whole.
TEST_F(JanelaNotaEntradaTest, AtTheSmallestScreenAnImportedItemReadsWholeInsideTheGrid) {
  const QString raiz = PreparaImportacao("qv_entrada_xml_tela_");
  teste::OpcoesNotaFornecedor o;
  o.destinatario = empresaCnpj;
  o.ajusta = [](::nfe::TNFe& n) {
    auto& p = n.Det[0].Prod;
    p.cProd = "CAF-000123";
    p.cEAN = p.cEANTrib = "SEM GTIN";
    p.xProd = "CAFE TORRADO EM GRAOS 500G";
    p.qCom = p.qTrib = Currency::FromInt(1250);
    p.vUnCom = p.vUnTrib = 45.5;
    p.vProd = Currency::FromDouble(56875);
  };
  const std::string arquivo = (raiz + "/tela-nfe.xml").toStdString();
  std::ofstream(arquivo, std::ios::binary) << teste::NotaFornecedor(o);
  // The window opens at the screen's size, as the user's does, before the file fills its items.
  auto& j = Janela();
  j.resize(1024, 640);
  QApplication::processEvents();
  j.IncluirNFXML(arquivo);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  j.PaginasDados()->setCurrentIndex(1);
  QApplication::processEvents();
  QApplication::processEvents();
  auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(j.GridItens()->model());
  ASSERT_NE(modelo, nullptr);
  for (const char* campo : {"CODPRODFORNECEDOR", "NOMEPRODUTO", "QUANTIDADE", "VALORUNITARIO", "VALORTOTALLIQUIDO"})
    EXPECT_FALSE(j.GridItens()->isColumnHidden(modelo->ColunaDoCampo(campo))) << campo;
  QStringList faltas;
  const int ultimaConferida = modelo->ColunaDoCampo("VALORVENDAATUAL");
  ASSERT_GE(ultimaConferida, 0);
  QStringList seguintes;
  for (int c = ultimaConferida + 1; c < modelo->columnCount(); ++c)
    seguintes << modelo->headerData(c, Qt::Horizontal).toString() + ": passes the grid's edge";
  for (const QString& f : QString::fromStdString(qv::core::gui::teste::ColunasQueNaoSeLeem(*j.GridItens())).split("; ", Qt::SkipEmptyParts))
    if (!seguintes.contains(f)) faltas << f;
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join("; ").toStdString();
  Foto(j, "entrada_notas_item_importado");
  j.CancelaEdicaoNota();
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

TEST_F(JanelaNotaEntradaTest, AFileTheCompanyMustNotEnterIsRefusedWithItsReasonAndNothingWritten) {
  const QString raiz = QDir::tempPath() + "/qv_entrada_xml_recusa_" + QString::number(empresa_);
  QDir().mkpath(raiz);
  teste::OpcoesNotaFornecedor o;
  o.destinatario = "99888777000166";  // another company
  const std::string arquivo = (raiz + "/outra.xml").toStdString();
  std::ofstream(arquivo, std::ios::binary) << teste::NotaFornecedor(o);
  // The file's supplier as this company would register it: other tests register the same CNPJ at
  // the same time.
  const std::string contaPessoas =
      "SELECT count(*) FROM pessoa_juridica JOIN pessoa ON pes_cd_pessoa = pju_cd_pessoa WHERE pju_ds_cnpj = "
      "'11.222.333/0001-81' AND pes_cd_empresa = " + std::to_string(empresa_);
  const std::string pessoas = Valor(contaPessoas);
  auto& j = Janela();
  ui_->clear();
  j.IncluirNFXML(arquivo);
  EXPECT_FALSE(j.Incluindo);
  EXPECT_EQ(Ultima(), "A NF-e não é destinada a esta empresa (destinatário 99888777000166).");
  EXPECT_EQ(Valor(contaPessoas), pessoas);
  std::ofstream(arquivo, std::ios::binary) << "<pedido/>";
  j.IncluirNFXML(arquivo);
  EXPECT_EQ(Ultima(), "Arquivo NFe Inválido!");
  QDir(raiz).removeRecursively();
}

// A supplier's note of 4 January 2027 imported through the window keeps every IBS, CBS and IS figure
// of its lines and totals (worked by hand in AjustaReforma2027: IBS 0.74 and CBS 65.67 on the first
// line, the 60 % reduction on the second, a presumed credit in suspensive condition on the third):
// shown on the item's page "IBS/CBS/IS" and on the header, stored in nota_entrada and
// notaentrada_item, and read back when the invoice is opened again. A line typed by hand takes its
// effective rates and values from what is typed, as the NT has them.
// The supplier's note of 2027 of AjustaReforma2027 to the company, its three lines the products a_,
// b_ and a new one by their barcodes, written under `raiz`: the file's path; `chave` its key,
// `texto` the file's text.
std::string JanelaNotaEntradaTest::ArquivoReforma2027(const QString& raiz, std::string& chave, std::string* texto) {
  QDir().mkpath(raiz + "/Auxiliares");
  const std::int64_t c = NovoProduto("ACUCAR");
  std::vector<std::string> gtins;
  for (const auto produto : {a_, b_, c}) {
    const std::string p = std::to_string(produto);
    gtins.push_back(Gtin("78" + std::string(10 - std::min<std::size_t>(10, p.size()), '0') + p.substr(0, 10)));
    Owner("UPDATE produto SET pro_ds_codigobarras = '" + gtins.back() + "', pro_fl_ativo = 'S', pro_cd_rede = " +
          std::to_string(qv::core::SessaoAtiva().IDRede()) + " WHERE pro_cd_produto = " + p);
  }
  teste::OpcoesNotaFornecedor o;
  o.destinatario = empresaCnpj;
  o.itens = 3;
  o.ajusta = [&gtins](::nfe::TNFe& n) {
    teste::AjustaReforma2027(n);
    n.Ide.nNF = 2027;
    for (int k = 0; k < 3; ++k) n.Det[k].Prod.cEAN = n.Det[k].Prod.cEANTrib = gtins[static_cast<std::size_t>(k)];
  };
  const std::string arquivo = (raiz + "/fornecedor-2027-nfe.xml").toStdString();
  const std::string nota = teste::NotaFornecedor(o, &chave);
  std::ofstream(arquivo, std::ios::binary) << nota;
  if (texto) *texto = nota;
  return arquivo;
}

TEST_F(JanelaNotaEntradaTest, ASuppliersIbsCbsIsStoredShownAndTypedByHand) {
  const QString raiz = PreparaImportacao("qv_entrada_xml_ibscbs_");
  std::string chave;
  const std::string arquivo = ArquivoReforma2027(raiz, chave);

  auto& j = Janela();
  ui_->clear();
  j.IncluirNFXML(arquivo);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  ASSERT_EQ(j.cdsItens.RecordCount(), 3);
  // On the header, as money.
  for (const auto& [editor, texto] : {std::pair{"edTOTALIBS", "R$ 0,94"}, std::pair{"edTOTALCBS", "R$ 83,27"},
                                      std::pair{"edTOTALCREDPRESCBS", "R$ 6,00"},
                                      std::pair{"edTOTALCREDPRESCONDSUSIBS", "R$ 2,00"},
                                      std::pair{"edTOTALNOTAIBSCBS", "R$ 1.530,46"}}) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(editor));
    ASSERT_NE(e, nullptr) << editor;
    EXPECT_EQ(e->text().toStdString(), texto) << editor;
  }
  // The first line on its page.
  j.cdsItens.First();
  j.EditaItemNota();
  auto texto = [&j](const char* nome) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().toStdString() : std::string("(sem ") + nome + ")";
  };
  EXPECT_EQ(texto("edCstIbsCbs"), "000");
  EXPECT_EQ(texto("edClassTribIbsCbs"), "000001");
  EXPECT_EQ(texto("edValorIbsUf"), "R$ 0,37");
  EXPECT_EQ(texto("edValorIbs"), "R$ 0,74");
  EXPECT_EQ(texto("edValorCbs"), "R$ 65,67");
  for (int t = 0; t < j.PaginasDados()->count(); ++t)
    if (j.PaginasDados()->widget(t)->isAncestorOf(j.GridItens())) j.PaginasDados()->setCurrentIndex(t);
  if (auto* abas = j.findChild<QTabWidget*>(QStringLiteral("pcItem")))
    for (int t = 0; t < abas->count(); ++t)
      if (abas->tabText(t) == QStringLiteral("IBS/CBS/IS")) abas->setCurrentIndex(t);
  Foto(j, "entrada-ibscbs-item");
  j.CancelaItemNota();

  ASSERT_TRUE(SalvaImportada(j)) << Caixas();
  const std::string nota = Valor("SELECT nen_cd_nota_entrada FROM nota_entrada WHERE nen_ds_chave = '" + chave + "'");
  ASSERT_FALSE(nota.empty());
  EXPECT_EQ(Valor("SELECT concat_ws('|', nen_cd_finalidade, nen_vl_bcibscbs, nen_vl_ibsuf, nen_vl_ibsmun, nen_vl_ibs, "
                  "nen_vl_cbs, nen_vl_credpresibs, nen_vl_credprescbs, nen_vl_credpressusibs, nen_vl_credpressuscbs, "
                  "nen_vl_notaibscbs) FROM nota_entrada WHERE nen_cd_nota_entrada = " + nota),
            "1|1246.25|0.47|0.47|0.94|83.27|0|6|2|0|1530.46");
  // Every line's figures, in the item's order.
  EXPECT_EQ(Valor("SELECT string_agg(concat_ws('|', nei_ds_cst_ibscbs, nei_ds_cclasstrib, nei_vl_bcibscbs::numeric(15,2), "
                  "nei_pc_ibsuf::numeric(8,4), nei_pc_redibsuf::numeric(8,4), nei_pc_efetibsuf::numeric(8,4), "
                  "nei_vl_ibsuf::numeric(15,2), nei_vl_ibsmun::numeric(15,2), nei_vl_ibs::numeric(15,2), "
                  "nei_pc_cbs::numeric(8,4), nei_pc_efetcbs::numeric(8,4), nei_vl_cbs::numeric(15,2), coalesce(nei_ds_credpres, '-'), "
                  "nei_vl_bccredpres::numeric(15,2), nei_vl_credpresibs::numeric(15,2), nei_fl_credpressusibs, "
                  "nei_vl_credprescbs::numeric(15,2), nei_fl_credpressuscbs), ';' ORDER BY nei_cd_controleitem) "
                  "FROM notaentrada_item WHERE nei_cd_nota_entrada = " + nota),
            "000|000001|746.25|0.0500|0.0000|0.0500|0.37|0.37|0.74|8.8000|8.8000|65.67|-|0.00|0.00|N|0.00|N;"
            "200|200034|500.00|0.0500|60.0000|0.0200|0.10|0.10|0.20|8.8000|3.5200|17.60|-|0.00|0.00|N|0.00|N;"
            "410|410014|0.00|0.0000|0.0000|0.0000|0.00|0.00|0.00|0.0000|0.0000|0.00|01|200.00|2.00|S|6.00|N");
  // Opened again, the invoice shows what it stored.
  j.Editar(std::stoll(nota));
  EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("edTOTALCBS"))->text().toStdString(), "R$ 83,27");
  j.cdsItens.Locate("CONTROLEITEM", {Variant(2)});
  EXPECT_EQ(j.cdsItens.FieldByName("ALIQUOTAEFETIVACBS").AsCurrency(), *Currency::Parse("3.52"));
  j.CancelaEdicaoNota();

  // By hand: a line of 1,000.00 at the 2027 rates with the 60 % reduction and a CBS deferred by half.
  // Effective rates 0.05 x 0.4 = 0.02 and 8.8 x 0.4 = 3.52; IBS UF 0.20, IBS Mun 0.20, CBS 35.20 of which
  // 17.60 deferred, 17.60 due.
  NotaValida(j, 4100);
  j.cdsItens.First();
  j.EditaItemNota();
  j.cdsItens.FieldByName("CSTIBSCBS").SetValue(Variant("200"));
  j.cdsItens.FieldByName("CCLASSTRIB").SetValue(Variant("200034"));
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, const char*>>{
           {"VALORBCIBSCBS", "1000"}, {"ALIQUOTAIBSUF", "0.05"}, {"PERCREDUCAOIBSUF", "60"}, {"ALIQUOTAIBSMUN", "0.05"},
           {"PERCREDUCAOIBSMUN", "60"}, {"ALIQUOTACBS", "8.8"}, {"PERCREDUCAOCBS", "60"}, {"PERCDIFERIMENTOCBS", "50"}})
    j.cdsItens.FieldByName(campo).SetValue(C(valor));
  j.CalculaIbsCbsItem();
  EXPECT_EQ(j.cdsItens.FieldByName("ALIQUOTAEFETIVAIBSUF").AsCurrency(), *Currency::Parse("0.02"));
  EXPECT_EQ(j.cdsItens.FieldByName("VALORIBS").AsCurrency(), *Currency::Parse("0.40"));
  EXPECT_EQ(j.cdsItens.FieldByName("VALORDIFERIMENTOCBS").AsCurrency(), *Currency::Parse("17.60"));
  EXPECT_EQ(j.cdsItens.FieldByName("VALORCBS").AsCurrency(), *Currency::Parse("17.60"));
  // A classification of another CST is refused at the item's save, naming the field.
  j.cdsItens.FieldByName("CCLASSTRIB").SetValue(Variant("000001"));
  ui_->clear();
  EXPECT_FALSE(j.GravaItemNota());
  EXPECT_NE(Caixas().find("começa pelo seu CST (200)"), std::string::npos) << Caixas();
  j.cdsItens.FieldByName("CCLASSTRIB").SetValue(Variant("200034"));
  ASSERT_TRUE(j.GravaItemNota()) << Caixas();
  j.CancelaItemNota();
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALCBS").AsCurrency(), *Currency::Parse("17.60"));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALIBS").AsCurrency(), *Currency::Parse("0.40"));
  j.CancelaEdicaoNota();
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

// The buyer's IBS/CBS events of the supplier's note of 2027 it entered (AjustaReforma2027, each line
// 1 of 1), through Opções Entrada Notas › Eventos do IBS/CBS, at the authority that holds the note:
// - the appropriation of the third line's presumed credit (base 200.00, IBS 1 % 2.00, CBS 3 % 6.00)
//   and the first line made a fixed asset (IBS 0.74, CBS 65.67) are registered under sequence 1 and
//   listed with their protocols;
// - half of the second line lost in the transport the company contracted takes half its taxes (IBS
//   0.10 of 0.20, CBS 8.80 of 17.60); its CBS typed above the note's (17.61) is refused before it is sent.
TEST_F(JanelaNotaEntradaTest, TheBuyersIbsCbsEventsOfAnEnteredNoteAreRegisteredFromItsWindow) {
  using namespace dfeConversao;
  const QString raiz = PreparaImportacao("qv_entrada_eventos_ibscbs_");
  std::string chave, texto;
  const std::string arquivo = ArquivoReforma2027(raiz, chave, &texto);
  auto& j = Janela();
  ui_->clear();
  j.IncluirNFXML(arquivo);
  ASSERT_TRUE(j.Incluindo) << Caixas();
  ASSERT_TRUE(SalvaImportada(j)) << Caixas();
  const std::string nota = Valor("SELECT nen_cd_nota_entrada FROM nota_entrada WHERE nen_ds_chave = '" + chave + "'");
  ASSERT_FALSE(nota.empty());
  j.PesquisaNotas();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(nota))}));

  // The authority holds the supplier's note; the company sends with its certificate.
  qv::app::PadroesConfiguracao padroes;
  padroes.chaveSegredos = "chave-dos-testes-de-eventos";
  qv::app::SetPadroesConfiguracao(padroes);
  const std::filesystem::path instalacao = raiz.toStdString();
  qvenviotest::InstalaAutoridade(instalacao);
  qvenviotest::InstalaCertificado(instalacao, empresa_, ssltest::Padrao());
  auto& sefaz = *qvenviotest::Sefaz().sefaz;
  sefaz.defineRegras(false);
  std::string motivo;
  ASSERT_FALSE(sefaz.recebeNotaDeFornecedor(texto, motivo).empty()) << motivo;
  sefaz.defineRegras(true);

  QAction* eventos = nullptr;
  for (QAction* a : j.findChildren<QAction*>())
    if (a->objectName() == QStringLiteral("Eventos do IBS/CBS")) eventos = a;
  ASSERT_NE(eventos, nullptr);
  std::vector<std::string> listados;
  std::string ibs, cbs, recusa;
  bool aberta = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<qv::nfe::TForm_EventosIbsCbs*>(QApplication::activeModalWidget());
    if (!d) return;
    aberta = true;
    // Through the window's own calls, as its controls make them; an error is the test's, not Qt's.
    try {
      d->EscolheTipo(teApropriacaoCredPres);
      d->MarcaItem(2, 1);
      d->Enviar();
      d->EscolheTipo(teImobilizacaoItem);
      d->MarcaItem(0, 1);
      d->Enviar();
      d->EscolheTipo(tePerecimentoAdquirente);
      d->MarcaItem(1, 0.5);
      ibs = d->Itens()->item(1, qv::nfe::TForm_EventosIbsCbs::cIbs)->text().toStdString();
      cbs = d->Itens()->item(1, qv::nfe::TForm_EventosIbsCbs::cCbs)->text().toStdString();
      d->Itens()->item(1, qv::nfe::TForm_EventosIbsCbs::cCbs)->setText(QStringLiteral("17,61"));
      ui_->clear();
      d->Enviar();
      recusa = Caixas();
      for (int r = 0; r < d->Eventos()->rowCount(); ++r) {
        std::string linha;
        for (int c : {0, 1, 3}) linha += d->Eventos()->item(r, c)->text().toStdString() + "|";
        listados.push_back(linha + std::to_string(d->Eventos()->item(r, 5)->text().size()));
      }
      d->resize(1024, 640);
      QApplication::processEvents();
      d->grab().save(QStringLiteral(QV_PURCHASES_ARTEFACTS) + "/entrada-eventos-ibscbs-1024x640.png");
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    d->accept();
  });
  ui_->clear();
  eventos->trigger();
  ASSERT_TRUE(aberta) << Caixas();
  EXPECT_EQ(ibs, "0,10");
  EXPECT_EQ(cbs, "8,80");
  EXPECT_NE(recusa.find("Item 2: o IBS e a CBS do evento não podem passar os do item na nota."), std::string::npos)
      << recusa;
  EXPECT_EQ(listados, (std::vector<std::string>{"211110 - Apropriação de crédito presumido|1|135|15",
                                                "211130 - Imobilização de item|1|135|15"}));
  const std::string apropriacao = sefaz.eventoIbsCbsRegistrado(chave, "211110", 1);
  EXPECT_NE(apropriacao.find("<tpAutor>2</tpAutor>"), std::string::npos) << apropriacao;
  EXPECT_NE(apropriacao.find("<CNPJ>" + empresaCnpj + "</CNPJ>"), std::string::npos) << apropriacao;
  EXPECT_NE(apropriacao.find("<gCredPres nItem=\"3\"><vBC>200.00</vBC><gIBS><cCredPres>01</cCredPres><pCredPres>1.0000"
                             "</pCredPres><vCredPres>2.00</vCredPres></gIBS><gCBS><cCredPres>01</cCredPres><pCredPres>"
                             "3.0000</pCredPres><vCredPres>6.00</vCredPres></gCBS></gCredPres>"),
            std::string::npos)
      << apropriacao;
  EXPECT_EQ(Valor("SELECT string_agg(concat_ws('|', eib_ds_tipo, eib_nr_status, eib_tx_detalhe), ';' ORDER BY "
                  "eib_cd_evento) FROM nfe_evento_ibscbs WHERE eib_cd_nota_entrada = " + nota),
            "211110|135|Item 3: BC 200,00, crédito IBS 2,00, crédito CBS 6,00;"
            "211130|135|Item 1: 1,0000 " + Valor("SELECT uni_ds_unidade FROM auxiliares.unidade_medida WHERE "
                                                 "uni_cd_unidade = 1") + ", IBS 0,74, CBS 65,67");
  qv::os::InstallRoot::SetCaminho({});
  QDir(raiz).removeRecursively();
}

}  // namespace
}  // namespace qv::compras

