// A manifest built by a program that links no widget library, against the local application server
// and PostgreSQL: a new manifest started by the model with the company's defaults, then the lists the
// window's test types (a road manifest from São Paulo to Curitiba, the company's vehicle and driver, a
// third party's NF-e, an insurance with its endorsement) delivered into the record by the model,
// saved, read back and written out by the model, on the driver's XML settings, as the manifest's XML,
// which is the one the window's "Gerar e Validar" gives (the golden file the window's test holds the
// window to; the run's clock, random code and key masked, the signature left out).
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "fiscal/mdfe/envio/tests/MDFeEnvioFixture.h"
#include "fiscal/mdfe/modelo/DadosMDFe.h"
#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"
#include "fiscal/mdfe/modelo/tests/MDFeEmTexto.h"
#include "platform/text/Texto.h"
#include "tests/support/DocumentoEmTexto.h"

namespace qv::mdfe::teste {
namespace {

class MDFeSemJanelaTest : public MDFeEnvioTest {};

// The company's first manifest, numbered 1/1 where the numbering dialog would ask.
PadroesNovoMDFe PrimeiroManifesto() {
  return LePadroesNovoMDFe([](int) { return std::optional<std::pair<int, int>>(std::pair{1, 1}); });
}

TEST_F(MDFeSemJanelaTest, AManifestTypedAsOnTheWindowBecomesTheSameXmlWithNoWindow) {
  // The new manifest started by the model as the window starts it, then what the window's test
  // types into the header: the carrier's own cargo from São Paulo to Curitiba, the cargo's value and
  // weight typed by hand (no predominant product described, as the save then marks it).
  TDadosMDFe m;
  m.CriaCabecalho();
  m.CriaListas();
  m.cdsDados.Append();
  IniciaNovoMDFe(m.cdsDados, m.Listas(), PrimeiroManifesto());
  EXPECT_TRUE(m.cdsSeguro.IsEmpty()) << "no insurer is configured";
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Variant>>{
           {"TIPOEMITENTE", Variant(1)},
           {"CODMUNINI", Variant(3550308)},
           {"CODMUNFIM", Variant(4106902)},
           {"VALORCARGA", Variant(5000.0)},
           {"QUANTIDADECARGA", Variant(150.0)},
           {"TOTALIZADORMANUAL", Variant("S")},
           {"POSSUEPRODUTOPREDOMINANTE", Variant("N")}})
    m.cdsDados.FieldByName(campo).SetValue(valor);
  m.cdsDados.Post();
  Acrescenta(m.cdsVeiculo, {{"CODVEICULO", veiculo_}, {"PRINCIPAL", Variant("S")}});
  Acrescenta(m.cdsMotorista, {{"CODMOTORISTA", motorista_}});
  Acrescenta(m.cdsNFe,
             {{"EMISSAO", Variant(0)}, {"CHAVENFETERCEIROS", Variant("41261204252011000110550010000004561000004564")}});
  Acrescenta(m.cdsSeguro, {{"CONTROLE", Variant(1)},
                           {"RESPONSAVELSEGURO", Variant(1)},
                           {"TIPOPESSOARESPSEGURO", Variant(0)},
                           {"NOMESEGURADORA", Variant("SEGURADORA BOA")},
                           {"CNPJSEGURADORA", Variant("33164021000100")},
                           {"APOLICESEGURADORA", Variant("APOL-77")}});
  Acrescenta(m.cdsSeguroAverbacao,
             {{"CONTROLE", Variant(1)}, {"NUMEROAVERBACAO", Variant("0000000000000000000000000000000000770001")}});

  const auto lido = GravaNovoMDFe(m.cdsDados, m.Listas());
  const std::string xml = XmlDoMDFe(*lido, ContextoDaEmpresa(OpcoesXmlDaEmpresa(false)));
  // By the MDF-e layout: the road group carries the vehicle's plate, the driver and the third
  // party's NF-e key under the final municipality; series and number as answered, homologation as
  // the company's configuration says.
  for (const char* trecho : {"<placa>ABC1D23</placa>", "<xNome>JOAO DA ESTRADA</xNome>",
                             "<chNFe>41261204252011000110550010000004561000004564</chNFe>", "<cMunDescarga>4106902</cMunDescarga>",
                             "<tpAmb>2</tpAmb>", "<serie>1</serie>", "<nMDF>1</nMDF>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho;
  qvtest::ComparaComGolden(QV_MDFE_MODELO_DATA, "mdfe-da-janela.txt", MDFeEmTexto(xml));
}

// A new manifest's defaults come from the company's MDF-e configuration: its insurer ready in the
// insurance list (the responsible's document by its kind), its modal, and the numbering: the first
// manifest asks where it starts (a cancelled answer ends the action), a later one takes the next.
TEST_F(MDFeSemJanelaTest, ANewManifestStartsWithTheCompanysInsurerModalAndNextNumber) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  auto& s = cfg.MDFe();
  s.Setnomeseguradora("SEGURADORA BOA");
  s.Setcnpjseguradora("33.164.021/0001-00");
  s.Setnumeroapolice("APOL-77");
  s.Setresponsavelseguro(2);
  s.Settipopessoarespseguro(1);
  s.Setdocumentorespseguro("123.456.789-09");
  s.Setmodal(3);
  cfg.MontaJsonSecao("MDFE");
  cfg.Salva();

  EXPECT_THROW(LePadroesNovoMDFe([](int) { return std::optional<std::pair<int, int>>(); }), qv::core::SilentAbort);
  int proposta = -1;
  const auto p = LePadroesNovoMDFe([&proposta](int serie) {
    proposta = serie;
    return std::optional<std::pair<int, int>>(std::pair{3, 40});
  });
  EXPECT_GT(proposta, 0) << "the series is proposed";
  TDadosMDFe m;
  m.CriaCabecalho();
  m.CriaListas();
  auto* dados = &m.cdsDados;
  auto* seguro = &m.cdsSeguro;
  dados->Append();
  IniciaNovoMDFe(*dados, m.Listas(), p);
  EXPECT_EQ(dados->FieldByName("SERIE").AsInteger(), 3);
  EXPECT_EQ(dados->FieldByName("NUMERO").AsInteger(), 40);
  EXPECT_EQ(dados->FieldByName("TIPOMODALIDATE").AsInteger(), 3);
  EXPECT_EQ(dados->FieldByName("POSSUEPRODUTOPREDOMINANTE").AsString(), "N") << "only the road proposes one";
  EXPECT_EQ(dados->FieldByName("AMBIENTE").AsInteger(), 2);
  EXPECT_EQ(dados->FieldByName("STATUS").AsString(), "N");
  EXPECT_EQ(m.cdsAquaviario.FieldByName("TIPONAVEGACAO").AsInteger(), 3);
  ASSERT_EQ(seguro->RecordCount(), 1);
  seguro->First();
  EXPECT_EQ(seguro->FieldByName("NOMESEGURADORA").AsString(), "SEGURADORA BOA");
  EXPECT_EQ(seguro->FieldByName("CNPJSEGURADORA").AsString(), "33164021000100");
  EXPECT_EQ(seguro->FieldByName("APOLICESEGURADORA").AsString(), "APOL-77");
  EXPECT_EQ(seguro->FieldByName("RESPONSAVELSEGURO").AsInteger(), 2);
  EXPECT_EQ(seguro->FieldByName("CPFRESPSEGURO").AsString(), "12345678909");
  EXPECT_EQ(seguro->FieldByName("CNPJRESPSEGURO").AsString(),
            qv::text::SoDigitos(dao_->CampoEmpresa("CNPJ")))
      << "a natural person responsible for the insurance: the company's CNPJ beside the CPF";

  // Once a manifest is saved the next one takes the following number, with no question.
  ASSERT_NE(NovoManifesto(40), nullptr);
  bool perguntou = false;
  const auto seguinte = LePadroesNovoMDFe([&perguntou](int) {
    perguntou = true;
    return std::optional<std::pair<int, int>>();
  });
  EXPECT_FALSE(perguntou);
  ASSERT_TRUE(seguinte.serieNumero);
  EXPECT_EQ(*seguinte.serieNumero, (std::pair{1, 41}));
}

}  // namespace
}  // namespace qv::mdfe::teste
