// What the drivers do with the marked rows of the CT-e and CT-e OS search lists, against the local
// authority, the local server and PostgreSQL.
#include "fiscal/cte/envio/tests/CteEnvioFixture.h"

#include "platform/data/DataSet.h"

namespace qv::cte::teste {
namespace {

using namespace qv::data;

class CteListaTest : public CteEnvioTest {
 protected:
  // Two authorised documents marked, one unmarked and a marked voided number (no XML), of the
  // driver's kind; the marked documents' keys.
  std::vector<std::string> Lista(bool os, DataSet& ds) {
    Pessoas();
    ds.AddFieldDef("CODIGO", ftInteger);
    ds.AddFieldDef("NUMERO", ftInteger);
    ds.AddFieldDef("DATAHORAEMISAO", ftDateTime);
    ds.AddFieldDef("TIPOCTE", ftInteger);
    ds.AddFieldDef("MARCADO", ftString, 1);
    ds.CreateDataSet();
    std::vector<std::string> chaves;
    std::vector<std::vector<Variant>> linhas;
    for (int numero : {61, 62, 63}) {
      std::unique_ptr<qv::core::TClasseBase> doc;
      if (os) {
        auto d = NovoCteOS(numero);
        EXPECT_TRUE(TCteOSUtils().Envia(*d, "A")) << Textos();
        doc = std::move(d);
      } else {
        auto d = NovoCte(numero);
        EXPECT_TRUE(TCteUtils().Envia(*d, "A")) << Textos();
        doc = std::move(d);
      }
      EXPECT_TRUE(doc->Read(doc->GetCampo("CODIGO").AsString()));
      const bool marcado = numero != 63;
      if (marcado) chaves.push_back(doc->GetCampo("CHAVE").AsString());
      linhas.push_back({doc->GetCampo("CODIGO"), Variant(numero), Variant(DateTime::Agora()), Variant(0),
                        Variant(marcado ? "S" : "N")});
    }
    linhas.push_back({Variant(0), Variant(64), Variant(DateTime::Agora()), Variant(4), Variant("S")});
    ds.AppendRecords(std::move(linhas));
    return chaves;
  }
  static std::vector<std::string> Arquivos(const fs::path& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
};

// For each kind: the marked documents' XML and PDF go into the folder, the unmarked and the voided
// number's do not; a folder that does not exist and a list with nothing marked are refused; one
// mail carries the marked documents' XML and lists the voided number as such.
TEST_F(CteListaTest, TheMarkedRowsAreSavedAndMailedTheOthersNot) {
  const struct {
    bool os;
    const char* sufixo;
    const char* semMarca;
    const char* assunto;
  } casos[] = {{false, "-cte.xml", "É necessário selecionar ao menos um CTe", "Envio de CTe"},
               {true, "-cteos.xml", "É necessário selecionar ao menos um CTeOS", "Envio de CTeOS"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.sufixo);
    DataSet ds;
    const auto chaves = Lista(caso.os, ds);
    ASSERT_EQ(chaves.size(), 2u);
    std::unique_ptr<TCteUtils> driver = caso.os ? std::make_unique<TCteOSUtils>() : std::make_unique<TCteUtils>();

    const fs::path pasta = con_->root / (std::string("varios") + caso.sufixo);
    fs::create_directories(pasta);
    ui_->clear();
    ASSERT_TRUE(driver->SalvaXMLVarios(ds, pasta.string(), true)) << Textos();
    std::vector<std::string> esperados;
    for (const auto& c : chaves) {
      esperados.push_back(c + caso.sufixo);
      esperados.push_back(c + "-cte.pdf");
    }
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(Arquivos(pasta), esperados);
    EXPECT_NE(qv::text::LeArquivo(pasta / (chaves[0] + caso.sufixo)).value_or("").find(chaves[0]), std::string::npos);
    EXPECT_NE(Textos().find("Processo concluído!"), std::string::npos);
    EXPECT_FALSE(ui_->waitVisible());

    const fs::path pdfs = con_->root / (std::string("pdfs") + caso.sufixo);
    fs::create_directories(pdfs);
    ASSERT_TRUE(driver->ExportarVariosPDF(ds, pdfs.string()));
    EXPECT_EQ(Arquivos(pdfs), (std::vector<std::string>{std::min(chaves[0], chaves[1]) + "-cte.pdf",
                                                        std::max(chaves[0], chaves[1]) + "-cte.pdf"}));

    ui_->clear();
    EXPECT_FALSE(driver->SalvaXMLVarios(ds, (con_->root / "nao-existe").string(), false));
    EXPECT_NE(Textos().find("O caminho informado não existe."), std::string::npos);

    const std::string caixa = (con_->root / (std::string("caixa") + caso.sufixo)).string();
    qvfakes::FakeSmtp smtp(caixa);
    ContaEmailLocal(smtp.start(), "lista@empresa.test");
    ui_->answerText(QStringLiteral("contador@cliente.test"));
    EXPECT_TRUE(driver->EnviaEmailVariosXml(ds)) << Textos();
    qv::core::SetContaEmailEmpresa({});
    ASSERT_EQ(smtp.messages().size(), 1u) << Textos();
    EXPECT_TRUE(ui_->inputs().back().proposto.isEmpty());
    // The body as sent, its quoted-printable soft line breaks joined.
    const std::string eml = std::regex_replace(qv::text::LeArquivo(smtp.messages()[0]).value_or(""), std::regex("=\r?\n"), "");
    for (const std::string& parte : {chaves[0] + caso.sufixo, chaves[1] + caso.sufixo, std::string(caso.assunto),
                                     std::string("64 |  Data de Emiss")})
      EXPECT_NE(eml.find(parte), std::string::npos) << parte;
    EXPECT_NE(eml.find("64 |  Data de Emiss=C3=A3o: " + DateTime::Agora().GetDate().ToString() + " | Inutilizado (Sem XML) "),
              std::string::npos);
    EXPECT_NE(Textos().find("Email enviado com Sucesso!"), std::string::npos);

    for (ds.First(); !ds.Eof(); ds.Next()) {
      ds.Edit();
      ds.FieldByName("MARCADO").SetAsString("N");
      ds.Post();
    }
    ui_->clear();
    EXPECT_FALSE(driver->ExportarVariosPDF(ds, pdfs.string()));
    EXPECT_NE(Textos().find(caso.semMarca), std::string::npos) << Textos();
  }
}

}  // namespace
}  // namespace qv::cte::teste
