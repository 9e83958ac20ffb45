// Utilitários › Tabelas Oficiais over the real server, through the window: the national tables with
// their last load, the load offered to no network but the one that operates the installation
// (`rede_operadora`, the fixture's network 1) and there only to a user who holds its right, a file with a faulty line
// refused naming it with nothing changed, and the program's own NBS file taken with nothing to change.
// (A file that changes a table is loaded on copies of the tables by the server's tests: the suite's
// tables are every test's. A CBS rate loaded through this window and taken by the next note is the NF-e
// reform's test, fiscal/nfe/envio/tests, whose floor may use both this window and the notes.)
#include "app/cadastros/Form_Utilitario_Tabelas_Oficiais.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/cadastros/tests/CadastrosTeste.h"

namespace {

using qv::app::TForm_Utilitario_Tabelas_Oficiais;
using qv::app::teste::CadastrosDbTest;

class TabelasOficiaisJanelaTest : public CadastrosDbTest {
 protected:
  void Fecha() override {
    janela_.reset();
    if (!arquivo_.empty()) std::filesystem::remove(arquivo_);
  }
  TForm_Utilitario_Tabelas_Oficiais& Abre() {
    janela_ = std::make_unique<TForm_Utilitario_Tabelas_Oficiais>();
    janela_->resize(1024, 640);
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // The window's row of a table: its cells by column, empty when the list lacks it.
  QStringList Linha(const QString& tabela) {
    auto* g = janela_->Grade();
    for (int l = 0; l < g->rowCount(); ++l)
      if (g->item(l, 0) && g->item(l, 0)->text() == tabela) {
        QStringList c;
        for (int k = 0; k < g->columnCount(); ++k) c << (g->item(l, k) ? g->item(l, k)->text() : QString());
        return c;
      }
    return {};
  }
  // The file in the window's box and the table chosen by the name the server gives it, then "Carregar"
  // answered as `confirma`.
  void Carrega(const QString& tabela, const std::string& caminho) {
    janela_->Tabela()->setCurrentIndex(janela_->Tabela()->findData(tabela));
    ASSERT_GE(janela_->Tabela()->currentIndex(), 0) << tabela.toStdString();
    janela_->Arquivo()->setText(QString::fromStdString(caminho));
    ui_->answer(true);
    janela_->BotaoCarregar()->click();
    QApplication::processEvents();
  }
  std::string Um(const std::string& sql) { return Sql(sql)[0][0]; }

  std::unique_ptr<TForm_Utilitario_Tabelas_Oficiais> janela_;
  std::string arquivo_;
};

TEST_F(TabelasOficiaisJanelaTest, ItListsTheTablesAndLoadsAFileForAUserWithTheRightRefusingAFaultyLine) {
  // A company of a network of its own (a tenant's) loads none, whatever right its user holds: the
  // window says so.
  Sql("INSERT INTO public.sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, "
      "spe_fl_permissao) VALUES (nextval('public.sistema_permissao_spe_cd_permissao_seq'), " + std::to_string(adm_) +
      ", 617, 2, 1)");
  Abre();
  EXPECT_FALSE(janela_->BotaoCarregar()->isEnabled());
  auto* inquilina = janela_->findChild<QLabel*>(QStringLiteral("lblMotivo"));
  ASSERT_NE(inquilina, nullptr);
  EXPECT_NE(inquilina->text().toStdString().find("só a rede que opera a instalação"), std::string::npos)
      << inquilina->text().toStdString();
  Fecha();
  // The company in the operating network, its administrator logged in again there; without the right
  // "Carregar" the window lists the tables and says why it loads nothing.
  Sql("DELETE FROM public.sistema_permissao WHERE spe_cd_usuario = " + std::to_string(adm_) + " AND spe_cd_modulo = 617");
  Sql("UPDATE public.empresa SET emp_cd_rede = 1 WHERE emp_cd_empresa = " + std::to_string(empresa_));
  EntraComoAdministrador();
  auto& j = Abre();
  for (const char* t : {"CFOP", "CST", "NCM", "CEST", "NBS", "CNAE", "NATUREZARECEITA", "PAIS", "ANP"})
    EXPECT_FALSE(Linha(QString::fromLatin1(t)).isEmpty()) << t << " is not listed";
  EXPECT_EQ(Linha("CFOP").value(1).toStdString(), "CFOP - Código Fiscal de Operações e Prestações (Convênio s/nº de 1970)");
  // The tables the program ships were loaded from its own copy at the server's start.
  EXPECT_EQ(Linha("CFOP").value(3).toStdString(), "cópia do programa");
  EXPECT_EQ(Linha("CFOP").value(4).toStdString(), "data/cfop.csv");
  EXPECT_FALSE(j.BotaoCarregar()->isEnabled());
  auto* motivo = j.findChild<QLabel*>(QStringLiteral("lblMotivo"));
  ASSERT_NE(motivo, nullptr);
  EXPECT_EQ(motivo->text().toStdString(), "Seu usuário não tem permissão para carregar as tabelas oficiais.");
  EXPECT_TRUE(motivo->isVisibleTo(&j));

  // With it: a CFOP file whose third line has a letter O for a zero is refused naming that line; the
  // table and its version stay as they were.
  Sql("INSERT INTO public.sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, "
      "spe_fl_permissao) VALUES (nextval('public.sistema_permissao_spe_cd_permissao_seq'), " + std::to_string(adm_) +
      ", 617, 2, 1)");
  Fecha();
  Abre();
  EXPECT_TRUE(janela_->BotaoCarregar()->isEnabled());
  const std::string estado = "SELECT (SELECT vxa_cd_cfop FROM auxiliares.versao_auxiliares) || '/' || count(*) || '/' || "
                             "count(cfo_dt_fim_vigencia) FROM auxiliares.cfop";
  const std::string antes = Um(estado);
  arquivo_ = (std::filesystem::temp_directory_path() / qvtest::uniqueName("cfop") += ".csv").string();
  std::ofstream(arquivo_) << "cfop;descricao\n1101;Compra para industrialização\n11O2;Compra para comercialização\n";
  Carrega("CFOP", arquivo_);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_NE(ui_->lastBox()->text.toStdString().find("Linha 3: o CFOP \"11O2\""), std::string::npos)
      << ui_->lastBox()->text.toStdString();
  EXPECT_EQ(janela_->Resultado()->toPlainText().split('\n').value(0).toStdString(), "Arquivo recusado; nada foi carregado.");
  EXPECT_EQ(Um(estado), antes);

  // The program's own NBS file: every code already there, nothing changes and no workstation fetches
  // the table again; the list shows the load as this window's.
  const std::string versaoNbs = "SELECT vxa_cd_nbs FROM auxiliares.versao_auxiliares";
  const std::string nbs = Um(versaoNbs);
  Carrega("NBS", QV_PROJETO "/data/nbs.csv");
  const QString resultado = janela_->Resultado()->toPlainText();
  EXPECT_TRUE(resultado.startsWith(QStringLiteral("NBS: 893 registros lidos."))) << resultado.toStdString();
  EXPECT_TRUE(resultado.contains(QStringLiteral("0 incluídos, 0 alterados, 0 fora de vigência"))) << resultado.toStdString();
  EXPECT_TRUE(resultado.endsWith(QStringLiteral("nada mudou."))) << resultado.toStdString();
  EXPECT_EQ(Um(versaoNbs), nbs);
  EXPECT_EQ(Um("SELECT count(*) || ' ' || min(cto_ds_arquivo) || ' ' || min(cto_nr_lidas) FROM sigilo.carga_tabela_oficial "
               "WHERE cto_ds_tabela = 'NBS' AND cto_fl_origem = 'janela' AND cto_cd_usuario = " + std::to_string(adm_)),
            "1 nbs.csv 893");
  EXPECT_FALSE(Linha("NBS").value(2).isEmpty()) << "the list read again shows the last load's time";
  // Its confirmation said what a whole table's load does.
  const auto& caixas = ui_->boxes();
  ASSERT_GE(caixas.size(), 2u);
  EXPECT_TRUE(caixas[caixas.size() - 2].text.contains(QStringLiteral("os códigos que ele não traz deixam de ser oferecidos")))
      << caixas[caixas.size() - 2].text.toStdString();

  // Whatever table is chosen, its files' description wraps within the window at 1024x640 and the load
  // stays on screen: the classification's header runs to 34 column names with no blank between them.
  for (int i = 0; i < janela_->Tabela()->count(); ++i) {
    janela_->Tabela()->setCurrentIndex(i);
    QApplication::processEvents();
    const QRect botao(janela_->BotaoCarregar()->mapTo(janela_.get(), QPoint(0, 0)), janela_->BotaoCarregar()->size());
    EXPECT_TRUE(janela_->rect().contains(botao)) << janela_->Tabela()->currentText().toStdString() << ": the window is "
                                                 << janela_->width() << " wide";
  }

  // The rates' confirmation says that a file adds its rows and takes none out of force (the user says no:
  // nothing is loaded). The file's act is its own: other tests load rates into the same server meanwhile.
  std::filesystem::remove(arquivo_);
  const std::string ato = qvtest::uniqueName("Ato da janela");
  arquivo_ = (std::filesystem::temp_directory_path() / qvtest::uniqueName("aliquotas") += ".csv").string();
  std::ofstream(arquivo_) << "tributo;uf;municipio;inicio;fim;aliquota;ato\nCBS;;;2099-01-01;2099-12-31;1.0000;" << ato << "\n";
  const std::string aliquotas = "SELECT count(*) FROM auxiliares.aliquota_ibscbs WHERE aib_ds_ato = '" + ato + "'";
  janela_->Tabela()->setCurrentIndex(janela_->Tabela()->findData(QStringLiteral("ALIQUOTAIBSCBS")));
  janela_->Arquivo()->setText(QString::fromStdString(arquivo_));
  ui_->answer(false);
  janela_->BotaoCarregar()->click();
  QApplication::processEvents();
  ASSERT_NE(ui_->lastBox(), nullptr);
  const std::string pergunta = ui_->lastBox()->text.toStdString();
  EXPECT_NE(pergunta.find("Cada linha do arquivo soma-se às alíquotas do servidor"), std::string::npos) << pergunta;
  EXPECT_NE(pergunta.find("nenhuma alíquota que o arquivo não traz deixa de valer"), std::string::npos) << pergunta;
  EXPECT_EQ(pergunta.find("deixam de ser oferecidos"), std::string::npos) << pergunta;
  EXPECT_EQ(Um(aliquotas), "0");
}

}  // namespace
