// "Controle de Uso e Consumo", headless, against the local application server: a withdrawal checked
// against the chosen location's stock, saved (the stock leaves), edited from 2 to 3 (counter-line and new
// line) and deleted (the stock comes back); its printout read back from the PDF.
#include "stock/janelas/Form_Movimento_ControleUsoConsumo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>

#include "core/base/Erros.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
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
  w->findChild<QLineEdit*>(QStringLiteral("edtDescricao"))->setText(QStringLiteral("LIMPEZA"));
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
    Owner("INSERT INTO controleusoconsumo (con_cd_controleusoconsumo, con_cd_codigo_externo, con_cd_empresa, "
          "con_ds_descricao, con_dt_datainclusao, con_cd_retiradopor) SELECT coalesce(max(con_cd_controleusoconsumo), "
          "0) + 1, " + std::to_string(numero) + ", " + e + ", '" + descricao + "', current_date - " +
          std::to_string(dias) + ", " + pessoa + " FROM controleusoconsumo");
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
    EXPECT_EQ(erro.Mensagem() + " / " + erro.Detalhe(), "Atenção / Digite o numero do controle!");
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

}  // namespace
}  // namespace qv::estoque::teste
