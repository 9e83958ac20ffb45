// The scale export window: it closes with its warning when no product is sold on the scale;
// "Gerar" writes the chosen scale's files under the install root, says where, and lists the
// products it left out; a screenshot.
#include "registers/janelas/Form_input_ExportaArquivoBalanca.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <filesystem>

#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

// The kilogram of the shared units, as a product row names it: rows are written by VALUES, one at a
// time, whose keys the server draws by their defaults.
const std::string kQuilo = "(SELECT uni_cd_unidade FROM auxiliares.unidade_medida WHERE uni_ds_unidade = 'KG')";


namespace fs = std::filesystem;

// Each test gets an install root of its own in the temporary folder, so the exported files can be
// checked by path and size without touching a real installation.
class Form_input_ExportaArquivoBalancaTest : public teste::JanelasDbTest {
 protected:
  // A fatal failure or a skip in the base SetUp returns here as usual instead of ending the test,
  // so it has to be tested before going on. The root is set before CriaPastas, which creates the
  // folders beneath it.
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    raiz_ = fs::temp_directory_path() / ("qv_balanca_janela_" + std::to_string(getpid()));
    fs::remove_all(raiz_);
    qv::os::InstallRoot::SetCaminho(raiz_);
    qv::os::InstallRoot::CriaPastas();
  }
  // The rows are removed first, while the base still has its connection. The install root is then
  // reset before its folder is deleted, so the global setting does not keep pointing at a folder
  // that is gone.
  void TearDown() override {
    if (dao_ && !HasFatalFailure()) Remove();
    JanelasDbTest::TearDown();
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(raiz_);
  }

  // Two scale products of the company's one sector: one a Toledo file can hold, one too dear for it.
  void Produtos() {
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    // The group and the sector must exist first: the product takes its group by MAX(gru_cd_grupo),
    // and the link row looks up the sector by company, which works as a single value because there
    // is just one.
    Executa({"INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('FRIOS', " + e + ", " + r + ")",
             "INSERT INTO setor (set_cd_codigo_externo, set_ds_nome, set_cd_codempresa) VALUES (4, 'ACOUGUE', " + e +
                 ")"});
    // The prices are text because they are pasted into the SQL as they stand. In each pass the
    // product is inserted before its sector link, whose subquery finds the new key by external
    // code and rede. Both products are sold by the kilogram and flagged for the scale.
    for (const auto& [externo, nome, preco] :
         {std::tuple{1, "ALCATRA", "49.9"}, std::tuple{2, "PICANHA PREMIUM", "12000"}})
      Executa({std::string("INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_vl_preco, pro_vl_custo, "
                           "pro_fl_ativo, pro_dt_cadastro, pro_cd_unidademedidaentrada, pro_cd_unidademedidasaida, "
                           "pro_cd_grupo, pro_vl_fator, pro_cd_cfopentrada, pro_cd_cfopsaida, pro_cd_origemcstentrada, "
                           "pro_cd_origemcstsaida, pro_cd_cstentrada, pro_vl_aliquotaicms, pro_cd_ncm, pro_cd_rede, "
                           "pro_cd_empresa, pro_fl_fatormultdiv, pro_vl_percentreducaobc, pro_cd_tipo, "
                           "pro_fl_producaoautomatica, pro_fl_balanca, pro_cd_diasvalidade) VALUES (") +
                   std::to_string(externo) + ", '" + nome + "', " + preco + ", 1, 'S', CURRENT_DATE, " + kQuilo + ", " +
                   kQuilo + ", (SELECT MAX(gru_cd_grupo) FROM grupo WHERE gru_cd_rede = " + r +
                   "), 1, 1, 242, 1, 1, 1, 18, 1, " + r + ", " + e + ", 'M', 0, 1, 'N', 'S', 3)",
               "INSERT INTO produto_setor (prs_cd_produto, prs_cd_setor, prs_cd_empresa) VALUES ((SELECT pro_cd_produto "
               "FROM produto WHERE pro_cd_rede = " + r + " AND pro_cd_codigo_externo = " + std::to_string(externo) +
                   "), (SELECT set_cd_setor FROM setor WHERE set_cd_codempresa = " + e + "), " + e + ")"});
  }

  // Children go before parents: the sector links name the products, and the products name the
  // group.
  void Remove() {
    const std::string r = std::to_string(rede_);
    Executa({"DELETE FROM produto_setor WHERE prs_cd_empresa = " + std::to_string(empresa_),
             "DELETE FROM produto WHERE pro_cd_rede = " + r, "DELETE FROM grupo WHERE gru_cd_rede = " + r});
  }

  // Install root of this test process; its name carries the process id so that parallel runs stay
  // apart.
  fs::path raiz_;
};

// Produtos() is deliberately not called, so the company has nothing to sell on a scale when the
// window opens.
TEST_F(Form_input_ExportaArquivoBalancaTest, WithoutScaleProductsTheWindowWarnsAndCloses) {
  auto& j = Abre<TForm_input_ExportaArquivoBalanca>(360, 300);
  EXPECT_TRUE(j.SemProdutos());
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Não há produtos para balança!"))) << Caixas().toStdString();
  // Gives the event loop a turn before visibility is checked, so that a close queued while the
  // window was opening has taken effect.
  QApplication::processEvents();
  EXPECT_FALSE(j.isVisible());
}

// Exports the same two products for two scales in one window. The Toledo files leave the dear one
// out, while the Filizola file has room for both.
TEST_F(Form_input_ExportaArquivoBalancaTest, GerarWritesTheChosenScaleFilesAndListsWhatItLeftOut) {
  Produtos();
  auto& j = Abre<TForm_input_ExportaArquivoBalanca>(360, 300);
  ASSERT_FALSE(j.SemProdutos()) << Caixas().toStdString();
  EXPECT_EQ(j.cdsprodutobalanca().RecordCount(), 2);
  // Id 0 is the initial choice in both groups. Among the scales it is the one that writes the
  // Filizola files; id 3 writes the Toledo ones.
  EXPECT_EQ(j.rgTipoBalanca()->checkedId(), 0);
  EXPECT_EQ(j.rgTipoBalanca()->button(3)->toolTip(), QStringLiteral("Arquivos ITENSMGV e TXINFO"));
  EXPECT_EQ(j.rgTipoExportacao()->checkedId(), 0);
  Foto(j, "Form_input_ExportaArquivoBalanca");
  {
    // The same window at the size of a small screen.
    const QSize antes = j.size();
    j.resize(1024, 640);
    Foto(j, "Form_input_ExportaArquivoBalanca_1024x640");
    j.resize(antes);
  }

  j.rgTipoBalanca()->button(3)->setChecked(true);
  // The button is found by its object name, and click() runs the export before returning, so the
  // files can be checked at once.
  j.findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
  const fs::path toledo = raiz_ / "Arquivos" / "Balanca" / "Toledo";
  EXPECT_TRUE(fs::exists(toledo / "ITENSMGV.txt"));
  EXPECT_TRUE(fs::exists(toledo / "TXINFO.txt"));
  // 149 characters plus the two of CR LF make 151 bytes, which is one product: ALCATRA at 49.90.
  // PICANHA PREMIUM at 12,000.00 is missing from the file and named in the message instead.
  EXPECT_EQ(fs::file_size(toledo / "ITENSMGV.txt"), 151u) << "one line of 149 characters and CR LF";
  const QString caixas = Caixas();
  // Joining an empty name appends the trailing separator with which the message shows the folder.
  EXPECT_TRUE(caixas.contains(QStringLiteral("Arquivo Toledo Gerado com sucesso em:\n") +
                              QString::fromStdString((toledo / "").string())))
      << caixas.toStdString();
  EXPECT_TRUE(caixas.contains(QStringLiteral("2 - PICANHA PREMIUM: preço não cabe no arquivo (R$ 12.000,00)")))
      << caixas.toStdString();

  j.rgTipoBalanca()->button(0)->setChecked(true);
  j.findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
  const fs::path filizola = raiz_ / "Arquivos" / "Balanca" / "Filizola";
  // Two records of 122 bytes, 244 in all: the product left out of the Toledo file is present here.
  EXPECT_EQ(fs::file_size(filizola / "CADTXT.txt"), 2u * 122u);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Arquivo filizola gerado com sucesso em:\n") +
                                QString::fromStdString((filizola / "").string())));
}

}  // namespace
}  // namespace qv::registers
