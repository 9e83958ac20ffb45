// The one conferral a processed file passes before any record keeps it as authorised, over every
// kind of document the kinds' table holds, against the official schema packages the program ships.
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSLTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace dfe;

// A document of `kind` holding `xml` as read, of a key of that kind's model.
class Lido : public DfeDocument {
 public:
  Lido(const DfeKind& kind, const std::string& xml) : kind_(kind) { SetXMLOriginal(xml); }
  const DfeKind& Kind() const override { return kind_; }
  std::string IdDocumento() const override {
    return std::string(kind_.idPrefix) + "35240111222333000181" + std::to_string(kind_.modelCode) +
           "0010000000011000000017";
  }
  int cStat() const override { return 100; }

 protected:
  std::string PastaPadrao() override { return {}; }

 private:
  const DfeKind& kind_;
};

// The official package and layout version the program sends each model with (data/schemas/README.md).
struct Pacote {
  int modelo;
  const char* pasta;
  const char* versao;
  const char* schema;  // the package's processed schema of the model
};
constexpr Pacote kPacotes[] = {
    {55, "nfe/PL_010e_NT2025.002_v1.01", "4.00", "procNFe_v4.00.xsd"},
    {65, "nfe/PL_010e_NT2025.002_v1.01", "4.00", "procNFe_v4.00.xsd"},
    {57, "cte/PL_CTe_400_NT2026.002 RTC_1.00", "4.00", "procCTe_v4.00.xsd"},
    {67, "cte/PL_CTe_400_NT2026.002 RTC_1.00", "4.00", "procCTeOS_v4.00.xsd"},
    {64, "cte/PL_CTe_400_NT2026.002 RTC_1.00", "4.00", "procGTVe_v4.00.xsd"},
    {58, "mdfe/PL_MDFe_300b_NT012025_1.03", "3.00", "procMDFe_v3.00.xsd"},
};

std::string Erro(TMotorDFe& c, const DfeDocument& d) {
  try {
    ConfereProcessado(c, d);
  } catch (const EDFeException& e) {
    return e.what();
  }
  return {};
}

// For every kind: the schema asked for is the package's own processed schema, found in the package
// (an empty processed element is then refused by it, naming it); a text without the processed element
// is no processed file; a folder without the schema names the missing file, never passes.
TEST(ConfereProcessado, EveryKindIsConferredWithItsPackagesProcessedSchemaAndNeverPassesUnchecked) {
  namespace fs = std::filesystem;
  const fs::path vazia = fs::path(testing::TempDir()) / "sem-schemas";
  fs::create_directories(vazia);
  for (const DfeKind* k : kAllKinds) {
    SCOPED_TRACE(std::string(k->caption));
    const Pacote* p = nullptr;
    for (const Pacote& c : kPacotes)
      if (c.modelo == k->modelCode) p = &c;
    ASSERT_NE(p, nullptr) << "a kind without its package";
    const std::string pasta = std::string(QV_SCHEMAS) + "/" + p->pasta + "/";
    ASSERT_TRUE(fs::is_regular_file(pasta + p->schema)) << pasta + p->schema;
    TMotorDFe c;
    c.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    c.Configuracoes().Arquivos().SetPathSchemas(pasta);
    const std::string ns = " xmlns=\"" + std::string(k->namespaceUri) + "\"";
    const Lido vazio(*k, "<" + std::string(k->procTag) + " versao=\"" + p->versao + "\"" + ns + "/>");
    std::string e = Erro(c, vazio);
    EXPECT_NE(e.find("não confere com o schema " + std::string(p->schema) + " e não foi guardado"), std::string::npos) << e;
    const Lido nu(*k, "<" + std::string(k->docTag) + ns + "/>");
    e = Erro(c, nu);
    EXPECT_NE(e.find("não é um " + std::string(k->procTag)), std::string::npos) << e;
    c.Configuracoes().Arquivos().SetPathSchemas(vazia.string() + "/");
    e = Erro(c, vazio);
    EXPECT_NE(e.find("o schema " + std::string(p->schema) + " não foi encontrado (" + vazia.string() + "/" + p->schema + ")"),
              std::string::npos)
        << e;
  }
}

}  // namespace
