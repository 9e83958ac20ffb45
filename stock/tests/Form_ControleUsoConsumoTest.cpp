// "Controle de Uso e Consumo", headless, against the local application server: a withdrawal checked
// against the chosen location's stock, saved (the stock leaves), edited from 2 to 3 (counter-line and new
// line) and deleted (the stock comes back); its printout read back from the PDF.
#include "stock/janelas/Form_Movimento_ControleUsoConsumo.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QProcess>
#include <QTest>

#include "core/base/Erros.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "registers/Prazo.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "registers/tests/ProdutoNaJanela.h"
#include "stock/LinhaEstoque.h"
#include "stock/janelas/ImpressaoControleUsoConsumo.h"
#include "stock/tests/JanelaEstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

using qv::data::Date;
using Form_ControleUsoConsumoTest = JanelaEstoqueDbTest;

TEST_F(Form_ControleUsoConsumoTest, AWithdrawalIsCheckedPerLocationSavedEditedAndDeleted) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_ControleUsoConsumo"));
  const std::string rede = std::to_string(qv::core::SessaoAtiva().IDRede());
  const auto p = NovoProduto("DETERGENTE"), semEstoque = NovoProduto("ESPONJA");
  Owner("UPDATE produto SET pro_cd_rede = " + rede + ", pro_fl_ativo = 'S', pro_fl_controlaestoqueusoconsumo = 'S', "
        + kCodigoDoProduto + " WHERE pro_cd_produto IN (" + std::to_string(p) + ", " +
        std::to_string(semEstoque) + ")");
  Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) VALUES "
        "('ZELADOR', 79, 'S', " + rede + ")");
  const auto almoxarifado = NovoLocal("ALMOXARIFADO", "N");
  GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", p, principal_, 5, 0, 0, qv::data::Variant(Date(2026, 12, 1)));
  GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", p, almoxarifado, 1, 0, 0, qv::data::Variant(Date(2026, 12, 1)));

  auto* w = new TForm_Movimento_ControleUsoConsumo;
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle().toStdString(), "Controle de Uso e Consumo");
  Clica(*w, "BT_INSERIR");
  // Typed as the user types, in lower case: the record takes it in upper case (the filter below finds it).
  QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("edtDescricao")), QStringLiteral("limpeza"));
  EXPECT_EQ(w->cdsDados.FieldByName("DESCRICAO").AsString(), "LIMPEZA");
  w->PesquisaFuncionario(QStringLiteral("79"));
  auto* quantidade = w->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"));
  auto* local = w->findChild<QComboBox*>(QStringLiteral("lcbEstoqueLocal"));

  w->IncluirItem();
  w->PesquisaProduto(QString::number(CodigoDe(semEstoque)));
  EXPECT_EQ(UltimaMensagem(), "Produto não possui estoque.");
  w->PesquisaProduto(QString::number(CodigoDe(p)));
  ASSERT_EQ(local->count(), 2);
  // The other location holds 1: 2 from it is refused; from the principal one (5) it passes.
  local->setCurrentIndex(local->findData(QVariant::fromValue<qlonglong>(almoxarifado)));
  quantidade->setValue(2);
  Clica(*w, "btnSalvarItem");
  EXPECT_EQ(UltimaMensagem(), "Quantidade inválida!");
  quantidade->setValue(0);
  Clica(*w, "btnSalvarItem");
  EXPECT_EQ(UltimaMensagem(), "Quantidade inválida!");
  local->setCurrentIndex(local->findData(QVariant::fromValue<qlonglong>(principal_)));
  quantidade->setValue(2);
  Clica(*w, "btnSalvarItem");
  ASSERT_EQ(w->cdsItens.RecordCount(), 1);
  EXPECT_EQ(w->cdsItens.FieldByName("CODEXPRODUTO").AsInteger(), CodigoDe(p));
  Foto(*w, "Form_Movimento_ControleUsoConsumo.png");
  w->resize(1024, 640);
  Foto(*w, "Form_Movimento_ControleUsoConsumo-1024x640.png");
  Clica(*w, "btnSalvar");
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1) << UltimaMensagem();
  const std::string uso = " AND emu_cd_tipo_doc_origem = 1";
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", p, uso), "-2");

  // The printout as PDF, read back as text.
  const QString pdf = QStringLiteral(QV_STOCK_ARTEFACTS "/ControleUsoConsumo.pdf");
  SalvaControleUsoConsumoPdf(w->cdsPesquisa.FieldByName("CODIGO").AsInteger(), pdf.toStdString());
  QProcess texto;
  texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(texto.waitForFinished(20000));
  const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
  EXPECT_TRUE(lido.contains(QStringLiteral("LIMPEZA"))) << lido.toStdString();
  EXPECT_TRUE(lido.contains(QStringLiteral("ZELADOR"))) << lido.toStdString();
  EXPECT_TRUE(lido.contains(QStringLiteral("DETERGENTE"))) << lido.toStdString();
  EXPECT_TRUE(lido.contains(QStringLiteral("2,000"))) << lido.toStdString();

  // Edited to 3: the 2 it took count as available again (3 left + 2 allow 3).
  Clica(*w, "BT_EDITAR");
  ASSERT_EQ(w->cdsItens.RecordCount(), 1);
  w->cdsItens.Edit();
  w->cdsItens.FieldByName("QUANTIDADE").SetValue(qv::data::Variant(3.0));
  w->cdsItens.Post();
  Clica(*w, "btnSalvar");
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", p, uso), "-2 2 -3");
  Foto(*w, "Form_Movimento_ControleUsoConsumo-pesquisa.png");

  ui_->answer(true);
  Clica(*w, "BT_EXCLUIR");
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", p, uso), "-2 2 -3 3");
  EXPECT_EQ(Diferencas(), "");
  w->close();
  QApplication::processEvents();
}

// The search's four switches, off at first so every document is listed: the number alone names one
// document and clears the others; employee, description and inclusion date combine; an empty number is
// refused; showing or hiding the filter panel puts the defaults back (the last 15 days).
TEST_F(Form_ControleUsoConsumoTest, TheSearchSwitchesNarrowTheDocumentsListed) {
  const std::string rede = std::to_string(qv::core::SessaoAtiva().IDRede());
  const std::string e = std::to_string(qv::core::EmpresaLogada());
  const std::string zelador = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, "
                                    "pes_cd_rede) VALUES ('ZELADOR', 81, 'S', " + rede + ") RETURNING pes_cd_pessoa");
  const std::string copeira = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, "
                                    "pes_cd_rede) VALUES ('COPEIRA', 82, 'S', " + rede + ") RETURNING pes_cd_pessoa");
  for (const auto& [numero, descricao, dias, pessoa] :
       {std::tuple{901, "LIMPEZA DO PATIO", 40, zelador}, std::tuple{902, "LIMPEZA DA COPA", 1, copeira},
        std::tuple{903, "CAFE DA TARDE", 0, copeira}})
    // The key is the column's: a number chosen here would be one the sequence hands a save later.
    Owner("INSERT INTO controleusoconsumo (con_cd_codigo_externo, con_cd_empresa, con_ds_descricao, "
          "con_dt_datainclusao, con_cd_retiradopor) VALUES (" + std::to_string(numero) + ", " + e + ", '" + descricao +
          "', current_date - " + std::to_string(dias) + ", " + pessoa + ")");
  auto* w = new TForm_Movimento_ControleUsoConsumo;
  w->show();
  QApplication::processEvents();
  const auto numeros = [w] {
    std::string s;
    for (w->cdsPesquisa.First(); !w->cdsPesquisa.Eof(); w->cdsPesquisa.Next())
      s += w->cdsPesquisa.FieldByName("CODEXTERNO").AsString() + " ";
    return s;
  };
  const auto marca = [w](const char* nome) { return w->findChild<QCheckBox*>(QString::fromLatin1(nome)); };
  const auto texto = [w](const char* nome) { return w->findChild<QLineEdit*>(QString::fromLatin1(nome)); };
  w->Pesquisar();
  EXPECT_EQ(numeros(), "901 902 903 ") << "no switch on at first";

  marca("cbFiltraNumeroControle")->setChecked(true);
  try {
    w->Pesquisar();
    ADD_FAILURE() << "searched without a number";
  } catch (const qv::core::AppError& erro) {
    EXPECT_EQ(erro.Mensagem() + " / " + erro.Detalhe(), "Atenção / Digite o número do controle!");
  }
  texto("edtFiltroNumeroControle")->setText(QStringLiteral("902"));
  w->Pesquisar();
  EXPECT_EQ(numeros(), "902 ");

  marca("cbFiltraDescricaoControle")->setChecked(true);
  EXPECT_FALSE(marca("cbFiltraNumeroControle")->isChecked()) << "any other switch clears the number";
  texto("edtFiltroDescricaoControle")->setText(QStringLiteral("LIMPEZA"));
  w->Pesquisar();
  EXPECT_EQ(numeros(), "901 902 ");
  marca("cbFiltraRetiradoPor")->setChecked(true);
  texto("edtbtnFiltroCodExRetiradoPor")->setText(QStringLiteral("82"));
  emit texto("edtbtnFiltroCodExRetiradoPor")->returnPressed();
  EXPECT_EQ(texto("edtFiltroNomeRetiradoPor")->text().toStdString(), "COPEIRA");
  w->Pesquisar();
  EXPECT_EQ(numeros(), "902 ");
  marca("cbFiltraDescricaoControle")->setChecked(false);
  marca("cbFiltraDataInclusao")->setChecked(true);
  w->Pesquisar();
  EXPECT_EQ(numeros(), "902 903 ") << "the copeira's of the last 15 days";

  // Showing the panel puts the defaults back: the inclusion date alone, on the last 15 days.
  Clica(*w, "btnfechapesquisa");
  w->resize(1024, 640);
  Foto(*w, "Form_Movimento_ControleUsoConsumo-filtros-1024x640.png");
  EXPECT_FALSE(marca("cbFiltraRetiradoPor")->isChecked());
  EXPECT_TRUE(marca("cbFiltraDataInclusao")->isChecked());
  w->Pesquisar();
  EXPECT_EQ(numeros(), "902 903 ");
  w->close();
  QApplication::processEvents();
}

// The register's "Controla Estoque Uso e Consumo", ticked in the product window and saved, is what makes
// a product one this window takes: of two products with stock of their own for use and consumption, the
// one ticked is found and offers its location, the other is "not found".
TEST_F(Form_ControleUsoConsumoTest, AProductTickedInItsRegisterIsTheOneTheWithdrawalTakes) {
  qv::registers::RegistraClassesCadastros();  // the product window's own record, as the program's start registers it
  const std::string rede = std::to_string(qv::core::SessaoAtiva().IDRede());
  const std::string grupo = Owner("INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('LIMPEZA', " +
                                  std::to_string(qv::core::EmpresaLogada()) + ", " + rede + ") RETURNING gru_cd_grupo");
  {
    auto produtos = std::make_unique<qv::registers::TForm_Cadastro_Produto>();
    auto& j = *produtos;
    j.RegimeTributario = 1;
    j.show();
    QApplication::processEvents();
    for (const char* nome : {"DESINFETANTE", "SABAO EM PO"}) {
      ui_->answer(false);  // not a copy of the last product
      j.BT_INSERIRClick();
      ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Caixas();
      qv::registers::teste::PreencheProdutoValido(j, nome, std::stoll(grupo));
      if (std::string(nome) == "DESINFETANTE") {
        auto* marca = j.findChild<QCheckBox*>(QStringLiteral("cbControlaEstoqueUsoConsumo"));
        ASSERT_NE(marca, nullptr);
        EXPECT_EQ(marca->text().toStdString(), "Controla Estoque Uso e Consumo");
        ASSERT_FALSE(marca->isChecked()) << "a new product is not one for use and consumption";
        marca->click();
      }
      j.btnSalvarClick();
      ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << nome << ": " << Caixas();
    }
  }
  const auto produto = [&](const char* nome) {
    return std::stoll(Owner("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = '" + std::string(nome) +
                            "' AND pro_cd_rede = " + rede));
  };
  const auto desinfetante = produto("DESINFETANTE"), sabao = produto("SABAO EM PO");
  for (const auto p : {desinfetante, sabao})
    GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", p, principal_, 5, 0, 0, qv::data::Variant(Date(2026, 12, 1)));
  const auto codigo = [&](std::int64_t p) {
    return QString::fromStdString(Owner("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_produto = " +
                                        std::to_string(p)));
  };

  Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) VALUES "
        "('COPEIRA', 83, 'S', " + rede + ")");
  auto* w = new TForm_Movimento_ControleUsoConsumo;
  w->show();
  QApplication::processEvents();
  Clica(*w, "BT_INSERIR");
  // Saved too soon, the document names what it lacks, in the order it checks them.
  Clica(*w, "btnSalvar");
  EXPECT_EQ(UltimaMensagem(),
            "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Descrição. \r\n - Retirado por. \r\n");
  QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("edtDescricao")), QStringLiteral("LIMPEZA DA COPA"));
  w->PesquisaFuncionario(QStringLiteral("83"));
  Clica(*w, "btnSalvar");
  EXPECT_EQ(UltimaMensagem(), "Controle de Uso e Consumo sem itens!");
  w->IncluirItem();
  auto* campo = w->findChild<QLineEdit*>(QStringLiteral("edtbtnCodProduto"));
  auto* local = w->findChild<QComboBox*>(QStringLiteral("lcbEstoqueLocal"));
  const auto digita = [campo](const QString& texto) {
    campo->setText(texto);
    emit campo->returnPressed();
  };
  digita(codigo(sabao));
  EXPECT_EQ(UltimaMensagem(), "Produto não é de uso e consumo.") << "a product there, but not one for use";
  digita(QStringLiteral("987654"));
  EXPECT_EQ(UltimaMensagem(), "Produto não encontrado!");
  EXPECT_EQ(local->count(), 0);
  digita(codigo(desinfetante));
  EXPECT_EQ(local->currentText().toStdString(), "PRINCIPAL");
  w->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"))->setValue(2);
  Clica(*w, "btnSalvarItem");
  ASSERT_EQ(w->cdsItens.RecordCount(), 1) << UltimaMensagem();
  EXPECT_EQ(w->cdsItens.FieldByName("CODEXPRODUTO").AsString(), codigo(desinfetante).toStdString());
  w->IncluirItem();
  Clica(*w, "btnSalvar");
  EXPECT_EQ(UltimaMensagem(), "Existe um item em edição confirme ou cancele para continuar!");
  Clica(*w, "btnCancelarItem");
  Clica(*w, "btnSalvar");
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", desinfetante, " AND emu_cd_tipo_doc_origem = 1"), "-2")
      << UltimaMensagem();
  ui_->answer(true);
  w->close();
  QApplication::processEvents();
}

// The header as the user fills it, key by key: "Retirado Por" is the record's employee code, taken by Enter
// with the name beside it; a code no employee has opens the look-up and, with none chosen, is said and kept
// nowhere; an empty code clears the employee. The notes sit on their own "Observações" tab. The control
// number is the company's next one (one above its highest), not the record's key, and is what "Filtrar
// Numero Controle" takes; reopened, the document shows all of it again.
TEST_F(Form_ControleUsoConsumoTest, TheHeaderTypedByKeyIsSavedWithTheCompanysNextNumberAndReadBack) {
  const std::string rede = std::to_string(qv::core::SessaoAtiva().IDRede());
  const std::string e = std::to_string(qv::core::EmpresaLogada());
  const auto p = NovoProduto("PANO DE CHAO");
  Owner("UPDATE produto SET pro_cd_rede = " + rede + ", pro_fl_ativo = 'S', pro_fl_controlaestoqueusoconsumo = 'S', " +
        kCodigoDoProduto + " WHERE pro_cd_produto = " + std::to_string(p));
  Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) VALUES "
        "('ZELADORA', 84, 'S', " + rede + ")");
  GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", p, principal_, 4, 0, 0, qv::data::Variant(Date(2026, 12, 1)));
  const auto esperado = std::stoll(Owner("SELECT COALESCE(MAX(con_cd_codigo_externo), 0) + 1 FROM controleusoconsumo "
                                         "WHERE con_cd_empresa = " + e));

  auto* w = new TForm_Movimento_ControleUsoConsumo;
  w->show();
  QApplication::processEvents();
  Clica(*w, "BT_INSERIR");
  const auto linha = [w](const char* nome) { return w->findChild<QLineEdit*>(QString::fromLatin1(nome)); };
  auto* codigo = linha("edtbtnCodExFuncionario");
  auto* nome = linha("edtNomeFuncionario");
  ASSERT_NE(w->findChild<QToolButton*>(QStringLiteral("btnPesquisaFuncionario")), nullptr) << "the look-up button";
  QTest::keyClicks(linha("edtDescricao"), QStringLiteral("copa"));
  const auto digita = [codigo](const QString& texto) {
    codigo->setFocus();
    codigo->selectAll();
    QTest::keyClick(codigo, Qt::Key_Backspace);
    QTest::keyClicks(codigo, texto);
    QTest::keyClick(codigo, Qt::Key_Return);
  };
  digita(QStringLiteral("84"));
  EXPECT_EQ(nome->text().toStdString(), "ZELADORA");
  EXPECT_EQ(w->cdsDados.FieldByName("CODEXRETIRADOPOR").AsInteger(), 84);
  EXPECT_GT(w->cdsDados.FieldByName("RETIRADOPOR").AsInteger(), 0);

  bool buscou = false;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& d) {
    buscou = true;
    d.reject();
  });
  digita(QStringLiteral("9876"));
  EXPECT_TRUE(buscou) << "a code no employee has opens the look-up";
  EXPECT_EQ(QString::fromStdString(UltimaMensagem()).trimmed().toStdString(), "Retirado Por não encontrado: 9876.");
  EXPECT_EQ(codigo->text().toStdString(), "");
  EXPECT_EQ(nome->text().toStdString(), "");
  EXPECT_TRUE(w->cdsDados.FieldByName("RETIRADOPOR").IsNull()) << w->cdsDados.FieldByName("RETIRADOPOR").AsString();
  digita(QStringLiteral("84"));
  EXPECT_EQ(nome->text().toStdString(), "ZELADORA");
  digita(QString());
  EXPECT_EQ(nome->text().toStdString(), "") << "Enter on an empty code clears the employee";
  EXPECT_TRUE(w->cdsDados.FieldByName("RETIRADOPOR").IsNull());
  // The button with no choice keeps whom the code named.
  digita(QStringLiteral("84"));
  qv::core::gui::teste::QuandoAberta([](qv::core::gui::TForm_Pesquisa_v2& d) { d.reject(); });
  Clica(*w, "btnPesquisaFuncionario");
  EXPECT_EQ(nome->text().toStdString(), "ZELADORA");

  auto* paginas = w->findChild<QTabWidget*>(QStringLiteral("pcDados"));
  ASSERT_NE(paginas, nullptr);
  ASSERT_EQ(paginas->count(), 2);
  EXPECT_EQ(paginas->tabText(0).toStdString(), "Dados Gerais");
  EXPECT_EQ(paginas->tabText(1).toStdString(), "Observações");
  auto* notas = w->findChild<QPlainTextEdit*>(QStringLiteral("memObservacao"));
  ASSERT_TRUE(paginas->widget(1)->isAncestorOf(notas)) << "the notes on their own tab";
  paginas->setCurrentIndex(1);
  QTest::keyClicks(notas, QStringLiteral("Retirado para a copa"));
  w->resize(1024, 640);
  Foto(*w, "Form_Movimento_ControleUsoConsumo-observacoes-1024x640.png");
  paginas->setCurrentIndex(0);

  w->IncluirItem();
  EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("gbDadosControle"))->isEnabled()) << "header waits for the line";
  auto* produto = linha("edtbtnCodProduto");
  QTest::keyClicks(produto, QString::number(CodigoDe(p)));
  QTest::keyClick(produto, Qt::Key_Return);
  Clica(*w, "btnSalvarItem");
  ASSERT_EQ(w->cdsItens.RecordCount(), 1) << UltimaMensagem();
  EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("gbDadosControle"))->isEnabled());
  paginas->setCurrentIndex(1);
  Clica(*w, "btnSalvar");
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1) << UltimaMensagem();
  EXPECT_EQ(w->cdsPesquisa.FieldByName("CODEXTERNO").AsInteger(), esperado);
  EXPECT_NE(w->cdsPesquisa.FieldByName("CODEXTERNO").AsInteger(), w->cdsPesquisa.FieldByName("CODIGO").AsInteger());

  // The number typed into the search names the document.
  w->findChild<QCheckBox*>(QStringLiteral("cbFiltraNumeroControle"))->setChecked(true);
  auto* numero = linha("edtFiltroNumeroControle");
  QTest::keyClicks(numero, QString::number(esperado));
  w->Pesquisar();
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(w->cdsPesquisa.FieldByName("DESCRICAO").AsString(), "COPA");

  Clica(*w, "BT_EDITAR");
  EXPECT_EQ(paginas->currentIndex(), 0) << "an edit opens on Dados Gerais";
  EXPECT_EQ(linha("edtNumeroControle")->text().toStdString(), std::to_string(esperado));
  EXPECT_EQ(linha("edtDescricao")->text().toStdString(), "COPA");
  EXPECT_EQ(codigo->text().toStdString(), "84");
  EXPECT_EQ(nome->text().toStdString(), "ZELADORA");
  EXPECT_EQ(notas->toPlainText().toStdString(), "Retirado para a copa");
  EXPECT_EQ(Owner("SELECT con_tx_observacao FROM controleusoconsumo WHERE con_cd_controleusoconsumo = " +
                  w->cdsDados.FieldByName("CODIGO").AsString()),
            "Retirado para a copa");
  ASSERT_EQ(w->cdsItens.RecordCount(), 1);
  EXPECT_EQ(w->cdsItens.FieldByName("CODEXPRODUTO").AsInteger(), CodigoDe(p));
  ui_->answer(true);
  Clica(*w, "btnCancelar");

  // A number no document has lists none: editing, deleting or printing nothing is said, not done.
  numero->clear();
  QTest::keyClicks(numero, QString::number(esperado + 1));
  w->Pesquisar();
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 0);
  for (const char* botao : {"BT_EDITAR", "BT_EXCLUIR", "btnImprimir"}) {
    ui_->clear();
    Clica(*w, botao);
    EXPECT_EQ(UltimaMensagem(), std::string(botao) == "btnImprimir" ? "Informe controle de uso e consumo para continuar!"
                                                                      : "Informe um controle de uso e consumo para continuar!")
        << botao;
  }
  w->close();
  QApplication::processEvents();
}

// The unit the product is sold in rules the quantity: a fractional unit takes 0,25; a whole one only whole
// quantities from 1 (the units as the auxiliary table lists them).
TEST_F(Form_ControleUsoConsumoTest, TheQuantityTakesFractionsOnlyWhereTheProductsUnitDoes) {
  const std::string rede = std::to_string(qv::core::SessaoAtiva().IDRede());
  auto* w = new TForm_Movimento_ControleUsoConsumo;
  w->show();
  QApplication::processEvents();
  Clica(*w, "BT_INSERIR");
  auto* quantidade = w->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"));
  for (const auto& [fracionada, nome, minimo, casas] :
       {std::tuple{"S", "AREIA", 0.01, 3}, std::tuple{"N", "VASSOURA", 1.0, 0}}) {
    const std::string unidade = Owner(std::string("SELECT min(uni_cd_unidade) FROM auxiliares.unidade_medida "
                                                  "WHERE uni_fl_fracionada = '") + fracionada + "'");
    ASSERT_FALSE(unidade.empty()) << "a unit with FRACIONADA " << fracionada;
    const auto p = NovoProduto(nome);
    Owner("UPDATE produto SET pro_cd_rede = " + rede + ", pro_fl_ativo = 'S', pro_fl_controlaestoqueusoconsumo = 'S', " +
          kCodigoDoProduto + ", pro_cd_unidademedidasaida = " + unidade + " WHERE pro_cd_produto = " + std::to_string(p));
    GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", p, principal_, 5, 0, 0, qv::data::Variant(Date(2026, 12, 1)));
    w->IncluirItem();
    auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("edtbtnCodProduto"));
    QTest::keyClicks(codigo, QString::number(CodigoDe(p)));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(quantidade->minimum(), minimo) << nome;
    EXPECT_EQ(quantidade->decimals(), casas) << nome;
    EXPECT_DOUBLE_EQ(quantidade->value(), 1.0) << nome;
    // The Enter that took the code leaves the quantity, selected, to take what is typed next.
    QApplication::processEvents();
    ASSERT_TRUE(quantidade->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == quantidade)
        << nome << ": " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(quantidade->value(), 3.0) << nome;
    Clica(*w, "btnCancelarItem");
  }
  ui_->answer(true);
  Clica(*w, "btnCancelar");
  w->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::estoque::teste
