// A manifest built by a program that links no widget library, against the local application server
// and PostgreSQL: the lists the window's test types (a road manifest from São Paulo to Curitiba, the
// company's vehicle and driver, a third party's NF-e, an insurance with its endorsement) delivered
// into the record by the model, saved, read back and written out by the model as the manifest's XML,
// which is the one the window's "Gerar e Validar" gives (the golden file the window's test holds the
// window to; the run's clock, random code and key masked, the signature left out).
#include <gtest/gtest.h>

#include "core/data/ClasseBase.h"
#include "core/data/tests/GradeTeste.h"
#include "fiscal/mdfe/envio/tests/MDFeEnvioFixture.h"
#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"
#include "fiscal/mdfe/modelo/tests/MDFeEmTexto.h"
#include "tests/support/DocumentoEmTexto.h"

namespace qv::mdfe::teste {
namespace {

using qv::core::teste::GradeDaClasse;

class MDFeSemJanelaTest : public MDFeEnvioTest {};

TEST_F(MDFeSemJanelaTest, AManifestTypedAsOnTheWindowBecomesTheSameXmlWithNoWindow) {
  const auto agora = qv::data::DateTime::Agora();
  // The new manifest's header as the window starts it and its test types it (the company's first
  // manifest, numbered 1/1; the carrier's own cargo; the cargo's value and weight typed by hand).
  auto dados = GradeDaClasse("TMDFe", {{{"SERIE", Variant(1)},
                                        {"NUMERO", Variant(1)},
                                        {"DATAHORAEMISSAO", Variant(agora)},
                                        {"DATAHORASAIDA", Variant(agora)},
                                        {"MODELO", Variant(TMDFe::kModelo)},
                                        {"TIPOEMITENTE", Variant(1)},
                                        {"TIPOTRANSPORTADOR", Variant(0)},
                                        {"FORMAEMISSAO", Variant(0)},
                                        {"UNIDADE", Variant(1)},
                                        {"VERSAOPROC", Variant("Quorvane ")},
                                        {"AMBIENTE", Variant(2)},
                                        {"TIPOMODALIDATE", Variant(1)},
                                        {"CODMUNINI", Variant(3550308)},
                                        {"CODMUNFIM", Variant(4106902)},
                                        {"VALORCARGA", Variant(5000.0)},
                                        {"QUANTIDADECARGA", Variant(150.0)},
                                        {"TOTALIZADORMANUAL", Variant("S")},
                                        {"POSSUEPRODUTOPREDOMINANTE", Variant("N")},
                                        {"STATUS", Variant("N")}}});
  auto veiculo = GradeDaClasse("TMDFeVeiculo", {{{"CODVEICULO", veiculo_}, {"PRINCIPAL", Variant("S")}}});
  auto motorista = GradeDaClasse("TMDFeMotorista", {{{"CODMOTORISTA", motorista_}}});
  auto nfe = GradeDaClasse(
      "TMDFeNFe", {{{"EMISSAO", Variant(0)}, {"CHAVENFETERCEIROS", Variant("41261204252011000110550010000004561000004564")}}});
  auto seguro = GradeDaClasse("TMDFeSeguro", {{{"CONTROLE", Variant(1)},
                                               {"RESPONSAVELSEGURO", Variant(1)},
                                               {"TIPOPESSOARESPSEGURO", Variant(0)},
                                               {"NOMESEGURADORA", Variant("SEGURADORA BOA")},
                                               {"CNPJSEGURADORA", Variant("33164021000100")},
                                               {"APOLICESEGURADORA", Variant("APOL-77")}}});
  auto averbacao = GradeDaClasse(
      "TMDFeSeguroAverbacao",
      {{{"CONTROLE", Variant(1)}, {"NUMEROAVERBACAO", Variant("0000000000000000000000000000000000770001")}}});
  auto produto = GradeDaClasse("TMDFeProdutoPredominante", {{{"INFORMALOTACAO", Variant("N")}}});
  ListasMDFe listas;
  listas.veiculo = veiculo.get();
  listas.motorista = motorista.get();
  listas.nfe = nfe.get();
  listas.seguro = seguro.get();
  listas.seguroAverbacao = averbacao.get();
  listas.produtoPredominante = produto.get();

  TMDFe m;
  dados->First();
  m.ClientDatasetToObjeto(*dados);
  m.RodaGenerator();
  EntregaListasMDFe(m, *dados, listas, false);
  m.Insere();
  const auto lido = Rele(m);
  ASSERT_NE(lido, nullptr);
  const std::string xml = XmlDoMDFe(*lido, ContextoDaEmpresa(dfeConversao::taHomologacao, dfeConversao::teNormal));
  // By the MDF-e layout: the road group carries the vehicle's plate, the driver and the third
  // party's NF-e key under the final municipality.
  for (const char* trecho : {"<placa>ABC1D23</placa>", "<xNome>JOAO DA ESTRADA</xNome>",
                             "<chNFe>41261204252011000110550010000004561000004564</chNFe>", "<cMunDescarga>4106902</cMunDescarga>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho;
  qvtest::ComparaComGolden(QV_MDFE_MODELO_DATA, "mdfe-da-janela.txt", MDFeEmTexto(xml));
}

}  // namespace
}  // namespace qv::mdfe::teste
