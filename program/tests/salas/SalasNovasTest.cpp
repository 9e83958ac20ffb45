// Rooms made for the test, each in its own folder and touching no file outside it: one brings a
// window with its ribbon button and its rights (salas/janela), one a new kind of document an NF-e is
// built from (salas/origem), one a new kind of document an NFS-e is issued from (salas/origem-nfse).
// The program's registrations and the notes' sides are left as they are; what each room brings shows
// where the program reads it.
#include "app/configuracao/tests/GatewayFalso.h"
#include "app/permissao/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "platform/data/DataSet.h"
#include "program/JanelasPrograma.h"
#include "program/tests/FaixaEmTexto.h"
#include "program/tests/salas/janela/JanelasAmostra.h"
#include "program/tests/salas/origem-cte/OrigemCTeOrcamento.h"
#include "program/tests/salas/origem/OrigemNFeOrcamento.h"
#include "program/tests/salas/origem-nfse/NFSeDoOrcamento.h"
#include "program/tests/salas/origem-nfse/OrigemNFSeOrcamento.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// Every file of a room's folder: what adding the room touched.
std::set<std::string> ArquivosDaSala(const char* pasta) {
  std::set<std::string> nomes;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(QV_SALAS) + "/" + pasta))
    if (e.is_regular_file()) nomes.insert(std::filesystem::relative(e.path(), QV_SALAS).generic_string());
  return nomes;
}

std::string Texto(const std::string& arquivo) {
  std::ifstream in(arquivo);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `texto` with `linhas` put in after the line `depoisDe` (the whole line, its newline left out).
std::string ComLinhas(std::string texto, const std::string& depoisDe, const std::string& linhas) {
  const auto onde = texto.find(depoisDe + "\n");
  if (onde == std::string::npos) return "(no line " + depoisDe + ")";
  texto.insert(onde + depoisDe.size() + 1, linhas);
  return texto;
}

TEST(SalasNovasTest, ANewWindowsRoomGivesItsButtonAndItsRightsFromItsOwnFolder) {
  EXPECT_EQ(ArquivosDaSala("janela"),
            (std::set<std::string>{"janela/CMakeLists.txt", "janela/Form_Cadastro_Amostra.cpp",
                                   "janela/Form_Cadastro_Amostra.h", "janela/JanelasAmostra.cpp",
                                   "janela/JanelasAmostra.h"}));
  qv::datamodel::RegistraMapeamento();
  qv::app::RegistraJanelasPrograma();
  qv::amostra::RegistraJanelasAmostra();

  // Today's ribbon with the one button at its place, second on the registers' tab; the catalogue
  // with the two rights after the registers' last window (131), before the movements' first (201).
  const std::string faixa = Texto(QV_FAIXA_DADOS "/faixa-principal.txt");
  EXPECT_EQ(qv::app::teste::FaixaEmTexto(),
            ComLinhas(faixa, "botao\ttabCadastro\tGeral\tPessoas\t1\tAbreJanela\tTForm_Cadastro_Pessoa\t-1\t\t",
                      "botao\ttabCadastro\tGeral\tAmostras\t1\tAbreJanela\tTForm_Cadastro_Amostra\t-1\t\t\n"));
  const std::string catalogo = Texto(QV_CATALOGO_DADOS "/catalogo-permissao.txt");
  const auto ultimaDeCadastros = [&] {
    const auto fim = catalogo.find("\nMovimentos\t201\t");
    const auto inicio = catalogo.rfind('\n', fim - 1) + 1;
    return catalogo.substr(inicio, fim - inicio);
  }();
  EXPECT_EQ(qv::app::teste::CatalogoEmTexto(),
            ComLinhas(catalogo, ultimaDeCadastros,
                      "Cadastros\t190\tAmostras\tForm_Cadastro_Amostra\t1\tConsultar\n"
                      "Cadastros\t190\tAmostras\tForm_Cadastro_Amostra\t2\tInserir\n"));

  // The ribbon's button opens the window by the name it carries.
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Cadastro_Amostra");
  ASSERT_TRUE(entrada.has_value());
  std::unique_ptr<QWidget> janela(entrada->fabrica(nullptr));
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->objectName(), QStringLiteral("Form_Cadastro_Amostra"));

  // The user's session holds the new rights as any other: refused until granted.
  qv::data::DataSet ds;
  qv::app::TPermissao::CriaCamposPermissao(ds);
  ASSERT_TRUE(qv::app::TPermissao::ControleForm(1, ds));
  EXPECT_FALSE(qv::app::TPermissao::VerificaPermissao(ds, "Form_Cadastro_Amostra", "Inserir", false));
  for (ds.First(); !ds.Eof(); ds.Next())
    if (ds.FieldByName("NOME_FORM").AsString() == "Form_Cadastro_Amostra" &&
        ds.FieldByName("NOME_ACAO").AsString() == "Inserir") {
      ds.Edit();
      ds.FieldByName("PERMISSAO").SetAsString("1");
      ds.Post();
    }
  EXPECT_TRUE(qv::app::TPermissao::VerificaPermissao(ds, "Form_Cadastro_Amostra", "Inserir", false));
  EXPECT_FALSE(qv::app::TPermissao::VerificaPermissao(ds, "Form_Cadastro_Amostra", "Consultar", false));
}

TEST(SalasNovasTest, ANewOriginsRoomMarksItsDocumentsWhenTheNoteIsSaved) {
  EXPECT_EQ(ArquivosDaSala("origem"),
            (std::set<std::string>{"origem/CMakeLists.txt", "origem/NFeDoOrcamento.cpp", "origem/NFeDoOrcamento.h",
                                   "origem/OrigemNFeOrcamento.cpp", "origem/OrigemNFeOrcamento.h"}));
  qv::datamodel::RegistraMapeamento();
  const qv::nfe::TipoOrigemNFe orcamento = qv::amostra::OrigemNFeOrcamento();
  EXPECT_EQ(qv::amostra::OrigemNFeOrcamento(), orcamento);
  EXPECT_EQ(std::count(qv::nfe::OrigensNFe().begin(), qv::nfe::OrigensNFe().end(), orcamento), 1);

  const qv::nfe::OrigemNFe origem{orcamento, {7, 8, 7}};
  EXPECT_STREQ(qv::nfe::TextoEsperaOrigem(origem), "Atualizando orçamentos, aguarde...");
  EXPECT_STREQ(qv::nfe::TextoEsperaOrigem({orcamento, {7}}), "Atualizando orçamento, aguarde...");

  // The save's statements name the quotes' table and columns as the mapping gives them
  // (orcamento: orc_cd_orcamento, orc_cd_codpedido): the free quotes take the note, and the server
  // checks that the two distinct quotes did.
  qvconfigtest::GatewayFalso gateway;
  qv::nfe::TNFe nota;
  nota.SetCampo("CODIGO", std::int64_t{555});
  qv::nfe::MarcaOrigemNFe(nota, origem);
  ASSERT_EQ(gateway.enviados.size(), 2u);
  EXPECT_EQ(gateway.enviados[0],
            "UPDATE orcamento SET orc_cd_codpedido = 555 WHERE orc_cd_orcamento IN (7, 8, 7) AND "
            "COALESCE(orc_cd_codpedido, 0) = 0");
  EXPECT_EQ(gateway.enviados[1],
            "SELECT exige_origens_nfe(2, (SELECT count(*) FROM orcamento WHERE orc_cd_orcamento IN (7, 8, 7) AND "
            "orc_cd_codpedido = 555), 'Orçamento já possui NF-e. A NF-e não foi gravada.')");
}

// The fake gateway, also answering a record's read: its key first (`chave`), every other column 1
// (what every required field takes, a number, a text or a day).
class GatewayComRegistro : public qvconfigtest::GatewayFalso {
 public:
  void Consulta(const std::string& sql, qv::core::DestinoSQL destino, std::string_view classe) override {
    auto* registro = destino.Destino();
    if (!registro || chave == 0) return GatewayFalso::Consulta(sql, destino, classe);
    consultas.push_back(sql);
    const auto lista = sql.substr(0, sql.find(" FROM "));
    std::vector<qv::data::Variant> valores(std::count(lista.begin(), lista.end(), ',') + 1,
                                           qv::data::Variant(std::int64_t{1}));
    valores[0] = qv::data::Variant(chave);
    registro->InicioResposta({});
    registro->Linha(valores);
    registro->FimResposta();
  }
  std::int64_t chave = 0;
};

TEST(SalasNovasTest, ANewNFSeOriginsRoomBuildsItsNoteAndMarksItsDocumentWhenTheNoteIsSaved) {
  EXPECT_EQ(ArquivosDaSala("origem-nfse"),
            (std::set<std::string>{"origem-nfse/CMakeLists.txt", "origem-nfse/NFSeDoOrcamento.cpp",
                                   "origem-nfse/NFSeDoOrcamento.h", "origem-nfse/OrigemNFSeOrcamento.cpp",
                                   "origem-nfse/OrigemNFSeOrcamento.h"}));
  qv::datamodel::RegistraMapeamento();
  const qv::servicos::TipoOrigemNFSe orcamento = qv::amostra::OrigemNFSeOrcamento();
  EXPECT_EQ(qv::amostra::OrigemNFSeOrcamento(), orcamento);
  EXPECT_EQ(std::count(qv::servicos::OrigensNFSe().begin(), qv::servicos::OrigensNFSe().end(), orcamento), 1);

  // The room's builder: the note knows where it comes from, and its one line is totalled.
  GatewayComRegistro gateway;
  qv::servicos::TNFSeEmMontagem m;
  m.novaChave = [] { return std::int64_t{555}; };
  qv::amostra::MontaNFSeDoOrcamento(7, "INSTALACAO", "120.5", m);
  EXPECT_EQ(m.origem.tipo, orcamento);
  EXPECT_EQ(m.origem.codigo, 7);
  EXPECT_DOUBLE_EQ(m.nota->cdsDados.FieldByName("VALORSERVICO").AsFloat(), 120.5);

  // The save marks the quote through the description, in the note's batch: the quote's table and
  // column as the mapping gives them (orcamento: orc_cd_orcamento, orc_cd_codpedido).
  gateway.AbreTransacaoWeb();
  EXPECT_FALSE(qv::servicos::MarcaOrigemNFSe(m.origem, 555)) << "a quote not found refuses the batch";
  EXPECT_TRUE(gateway.lote.empty());
  gateway.chave = 7;
  EXPECT_TRUE(qv::servicos::MarcaOrigemNFSe(m.origem, 555));
  ASSERT_EQ(gateway.lote.size(), 1u) << "queued in the open batch";
  EXPECT_NE(gateway.lote[0].find("UPDATE orcamento SET"), std::string::npos) << gateway.lote[0];
  EXPECT_NE(gateway.lote[0].find("orc_cd_codpedido = 555"), std::string::npos) << gateway.lote[0];
  EXPECT_NE(gateway.lote[0].find("orc_cd_orcamento = 7"), std::string::npos) << gateway.lote[0];
  EXPECT_NE(gateway.consultas.back().find("FROM orcamento"), std::string::npos) << gateway.consultas.back();
  gateway.RollbackWeb();
}

TEST(SalasNovasTest, ANewCTeOriginsRoomLinksItsDocumentInTheCTesBatchesAndFreesIt) {
  EXPECT_EQ(ArquivosDaSala("origem-cte"),
            (std::set<std::string>{"origem-cte/CMakeLists.txt", "origem-cte/OrigemCTeOrcamento.cpp",
                                   "origem-cte/OrigemCTeOrcamento.h"}));
  qv::datamodel::RegistraMapeamento();
  const qv::cte::TipoOrigemCTe orcamento = qv::amostra::OrigemCTeOrcamento();
  EXPECT_EQ(qv::amostra::OrigemCTeOrcamento(), orcamento);
  EXPECT_EQ(std::count(qv::cte::OrigensCTe().begin(), qv::cte::OrigensCTe().end(), orcamento), 1);

  // The save and the delete write only the quote's link column, in the CT-e's open batch (orcamento:
  // orc_cd_orcamento, orc_cd_codpedido); a CT-e with no origin links nothing.
  GatewayComRegistro gateway;
  gateway.AbreTransacaoWeb();
  qv::cte::MarcaOrigemCTe({orcamento, 0}, 555);
  qv::cte::MarcaOrigemCTe({nullptr, 7}, 555);
  EXPECT_TRUE(gateway.lote.empty());
  qv::cte::MarcaOrigemCTe({orcamento, 7}, 555);
  qv::cte::SoltaOrigensCTe(555);
  ASSERT_EQ(gateway.lote.size(), 2u) << "queued in the open batch";
  EXPECT_EQ(gateway.lote[0], "UPDATE orcamento SET orc_cd_codpedido = 555 WHERE orc_cd_orcamento = 7");
  EXPECT_EQ(gateway.lote[1], "UPDATE orcamento SET orc_cd_codpedido = 0 WHERE orc_cd_codpedido = 555");
  gateway.RollbackWeb();

  // A cancelled CT-e frees the quote that holds it, through the quote's record.
  gateway.chave = 7;
  qv::cte::LiberaOrigensCTe(555);
  EXPECT_NE(gateway.consultas.back().find("FROM orcamento"), std::string::npos) << gateway.consultas.back();
  EXPECT_NE(gateway.consultas.back().find("orc_cd_codpedido"), std::string::npos) << gateway.consultas.back();
  ASSERT_FALSE(gateway.enviados.empty());
  EXPECT_NE(gateway.enviados.back().find("UPDATE orcamento SET"), std::string::npos) << gateway.enviados.back();
  EXPECT_NE(gateway.enviados.back().find("orc_cd_codpedido = 0"), std::string::npos) << gateway.enviados.back();
}

}  // namespace
