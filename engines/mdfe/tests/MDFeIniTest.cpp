// The INI form of a manifest: written and read back it gives the same XML, for every modal; the
// groups a CT-e, an NF-e and an MDF-e carried share by position are named after the document's
// kind, and files of the older form without the kind still read.
#include "engines/mdfe/Manifestos.h"

#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/tests/MDFeFixtures.h"
#include "engines/mdfe/tests/MotorMDFeTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mdfe::teste {
namespace {

// Dates of the form carry no time of day: the fixtures' times are dropped before comparing.
void SemHoras(TMDFe& m) {
  m.Ide.dhEmi = dfe::EncodeDate(2024, 4, 10);
  m.Ide.dhIniViagem = m.Ide.dhIniViagem == 0 ? 0 : dfe::EncodeDate(2024, 4, 10);
  m.ferrov.dhTrem = m.ferrov.dhTrem == 0 ? 0 : dfe::EncodeDate(2024, 4, 10);
}

std::string Trocar(std::string texto, const std::string& de, const std::string& para) {
  for (auto p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

class IniMDFe : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta = ConfigurarComponente(c);
    FusoPorEstado();
  }

  // The manifest of the fixture with its XML generated, and its INI form.
  std::string Ini(void (*preencher)(TMDFe&)) {
    TManifesto& man = c.Manifestos().Add();
    preencher(man.MDFe());
    SemHoras(man.MDFe());
    xml = man.GerarXML();
    return man.GerarMDFeIni();
  }

  // The XML of a new manifest read from the INI form.
  std::string Lido(const std::string& ini) {
    TMotorMDFe outro;
    ConfigurarComponente(outro);
    EXPECT_TRUE(outro.Manifestos().LoadFromIni(ini));
    return outro.Manifestos()[0].GerarXML();
  }

  TMotorMDFe c;
  std::string pasta, xml;
};

TEST_F(IniMDFe, CadaModalEscritoELidoDaOMesmoXML) {
  struct Caso {
    const char* nome;
    void (*preencher)(TMDFe&);
  };
  for (const Caso& k : {Caso{"rodoviario", Rodoviario}, Caso{"aquaviario", Aquaviario}, Caso{"aereo", Aereo},
                        Caso{"ferroviario", Ferroviario}}) {
    c.Manifestos().Clear();
    const std::string ini = Ini(k.preencher);
    ASSERT_NE(xml.find("<infMDFe"), std::string::npos) << k.nome;
    EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos) << k.nome;
    EXPECT_EQ(Lido(ini), xml) << k.nome << "\n" << ini;
  }
}

TEST_F(IniMDFe, GruposDosDocumentosComOTipoNoNomeEOFormatoAntigoLido) {
  const std::string ini = Ini(Rodoviario);
  for (const char* secao : {"[periCTe001001001]", "[infUnidTranspCTe001001001]", "[lacUnidTranspCTe001001001001]",
                            "[infUnidCargaCTe001001001001]", "[lacUnidCargaCTe001001001001001]", "[infCTe001001]",
                            "[Comp001002]", "[infPrazo001002]", "[infBanc001]", "[reboque01]", "[autXML01]"})
    EXPECT_NE(ini.find(secao), std::string::npos) << secao << "\n" << ini;
  EXPECT_EQ(ini.find("[peri001001001]"), std::string::npos);

  // The older form, without the document's kind in these names, reads to the same manifest.
  std::string antigo = ini;
  for (const char* grupo : {"peri", "infUnidTransp", "lacUnidTransp", "infUnidCarga", "lacUnidCarga"})
    antigo = Trocar(antigo, "[" + std::string(grupo) + "CTe", "[" + std::string(grupo));
  ASSERT_NE(antigo.find("[peri001001001]"), std::string::npos);
  EXPECT_EQ(Lido(antigo), xml);
}

TEST_F(IniMDFe, RegrasDaLeitura) {
  const std::string ini = Ini(Rodoviario);
  struct Caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> trocas;
    std::function<void(TMDFe&)> confere;
  };
  TMotorMDFe outro;
  ConfigurarComponente(outro);
  const std::vector<Caso> casos = {
      {"sem cUF, o do estado do emitente", {{"cUF=35\r\n", ""}}, [](TMDFe& m) { EXPECT_EQ(m.Ide.cUF, 35); }},
      {"PIX e banco: só o PIX", {{"codBanco=\r\n", "codBanco=001\r\n"}},
       [](TMDFe& m) {
         EXPECT_EQ(m.rodo.infANTT.infPag[0].infBanc.PIX, "fiscal@teste.com.br");
         EXPECT_EQ(m.rodo.infANTT.infPag[0].infBanc.codBanco, "");
       }},
      {"pagamento à vista sem parcelas", {{"indPag=1\r\n", "indPag=0\r\n"}},
       [](TMDFe& m) { EXPECT_EQ(m.rodo.infANTT.infPag[0].infPrazo.Count(), 0); }},
      {"município de carga sem nome encerra a lista", {{"xMunCarrega=SAO PAULO\r\n", "xMunCarrega=\r\n"}},
       [](TMDFe& m) { EXPECT_EQ(m.Ide.infMunCarrega.Count(), 0); }},
      {"seguro sem seguradora, apólice nem averbação",
       {{"xSeg=SEGURADORA TESTE\r\n", "xSeg=\r\n"}, {"nApol=APOL-123\r\n", "nApol=\r\n"}, {"[aver001", "[x001"}},
       [](TMDFe& m) { EXPECT_EQ(m.seg.Count(), 0); }},
  };
  for (const Caso& k : casos) {
    std::string texto = ini;
    for (const auto& [de, para] : k.trocas) {
      ASSERT_NE(texto.find(de), std::string::npos) << k.nome << ": " << de;
      texto = Trocar(texto, de, para);
    }
    TManifesto& man = outro.Manifestos().Add();
    man.LerArqIni(texto);
    SCOPED_TRACE(k.nome);
    k.confere(man.MDFe());
  }

  // A file holds the same form; a manifest that already has items gets the file's after them.
  ssltest::GravarArquivo(pasta + "/manifesto.ini", ini);
  TManifesto& man = outro.Manifestos().Add();
  Rodoviario(man.MDFe());
  ASSERT_TRUE(man.LerArqIni(pasta + "/manifesto.ini"));
  EXPECT_EQ(man.MDFe().rodo.lacRodo.Count(), 4);
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 0);
}

TEST_F(IniMDFe, Recusas) {
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  EXPECT_EQ(ssltest::Mensagem([&] { man.GerarMDFeIni(); }), "MDFe Inconsistente para gerar INI. Chave Inválida.");
  struct Caso {
    std::string entrada, erro;
  };
  for (const Caso& k : {Caso{"", "Texto INI informado não é válido."},
                        Caso{"<MDFe></MDFe>", "Texto INI informado não é válido."},
                        Caso{"[ide\nmod=58", "Arquivo: [ide\nmod=58 não encontrado."},
                        Caso{pasta + "/nao-existe.ini", "Arquivo: " + pasta + "/nao-existe.ini não encontrado."}})
    EXPECT_EQ(ssltest::Mensagem([&] { c.Manifestos().Add().LerArqIni(k.entrada); }), k.erro) << k.entrada;
}

}  // namespace
}  // namespace mdfe::teste
