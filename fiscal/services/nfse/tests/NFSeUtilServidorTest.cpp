// The classic-engine driver of a company of Porto Alegre filling the RPS from a saved note: the
// note's values summed from its lines, the last line's rate and service codes, the country and the
// withheld ISS.
#include "fiscal/services/nfse/NFSeUtil.h"

#include "fiscal/services/nfse/tests/NFSeServidorFixture.h"

#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NotasFiscais.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using namespace qv::servicos::teste;
using qv::data::Currency;
using qv::data::Variant;

class NFSeUtilServidorTest : public NFSeServidorFixture {
 protected:
  NFSeUtilServidorTest() {
    municipio_ = 4314902;
    uf_ = "RS";
  }
};

TEST_F(NFSeUtilServidorTest, TheRpsSumsTheLinesDescribesEachAndKeepsTheLastLinesRateAndCodes) {
  auto nota = Nota(static_cast<int>(600000 + empresa_ % 90000));
  ASSERT_EQ(nota->ListNFSeItem.size(), 2u);
  // Rates 2 and 5: the last one's rate, both lines' ISS; a line without its own text lends the
  // service's description.
  nota->ListNFSeItem[0]->SetCampo("ALIQUOTA", Variant(2.0));
  nota->ListNFSeItem[0]->SetCampo("VALORISS", Variant(2.0));
  nota->ListNFSeItem[1]->SetCampo("DESCRICAO", Variant(""));
  nota->ListNFSeItem[1]->SetCampo("CODFEDERAL", Variant("01.07"));
  TNFSeUtil d;
  EXPECT_EQ(d.ProvedorNFSe(), "WebISSv2");
  d.PreencheNFSe(*nota);
  ASSERT_EQ(d.NFSe().NotasFiscais().Count(), 1);
  auto& n = d.NFSe().NotasFiscais().Items(0).NFSe();
  using namespace nfse::classic;
  EXPECT_EQ(n.Producao, snNao);
  EXPECT_EQ(n.Status, srNormal);
  EXPECT_EQ(n.RegimeEspecialTributacao, retEstimativa);
  EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.PrestadorServico.Endereco.CodigoMunicipio, "4314902");
  EXPECT_EQ(n.Tomador.RazaoSocial, "CLINICA SAO JOSE");
  EXPECT_EQ(n.Tomador.Endereco.xPais, "BRASIL");
  EXPECT_EQ(n.Tomador.Endereco.CodigoPais, 1058);
  const auto& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, Currency::FromDouble(150));
  EXPECT_EQ(v.ValorIss, Currency::FromDouble(4.5));
  EXPECT_DOUBLE_EQ(v.Aliquota, 5.0);
  EXPECT_EQ(v.IssRetido, stNormal);
  EXPECT_EQ(v.ValorIssRetido, Currency::FromDouble(0));
  EXPECT_EQ(n.Servico.ItemListaServico, "01.07");
  EXPECT_EQ(n.Servico.Discriminacao, "CONSULTORIA;CONSULTORIA");
  EXPECT_EQ(n.Servico.CodigoPais, 1058) << "a note without a country is Brazil's";
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].Aliquota, 2.0);
  EXPECT_EQ(n.Servico.ItemServico[1].Codigo, "0107");
  EXPECT_EQ(n.Servico.ItemServico[1].ValorUnitario, Currency::FromDouble(50));

  // Withheld ISS: every line's ISS withheld; a note of no lines sends nothing but zeros.
  nota->SetCampo("ISSRETIDO", Variant("S"));
  d.PreencheNFSe(*nota);
  EXPECT_EQ(d.NFSe().NotasFiscais().Items(0).NFSe().Servico.Valores.IssRetido, stRetencao);
  EXPECT_EQ(d.NFSe().NotasFiscais().Items(0).NFSe().Servico.Valores.ValorIssRetido, Currency::FromDouble(4.5));
  nota->ListNFSeItem.clear();
  d.PreencheNFSe(*nota);
  ASSERT_EQ(d.NFSe().NotasFiscais().Count(), 1);
  EXPECT_EQ(d.NFSe().NotasFiscais().Items(0).NFSe().Servico.Valores.ValorServicos, Currency::FromDouble(0));
  EXPECT_EQ(d.NFSe().NotasFiscais().Items(0).NFSe().Servico.ItemServico.Count(), 0);
}

// The taker's country and the special regime follow the municipality's provider and the taker's
// address: a taker abroad (9999999) gets no country, nor does any taker on Equiplano's or Vitória's
// layouts, and Vitória's RPS carries no special regime.
TEST_F(NFSeUtilServidorTest, TheTakersCountryAndTheSpecialRegimeFollowTheProviderAndTheAddress) {
  auto nota = Nota(static_cast<int>(650000 + empresa_ % 90000));
  const auto arqIni = qv::os::InstallRoot::DFe() / "NFSe" / "ArqINI";
  std::filesystem::copy_file(arqIni / "WebISSv2.ini", arqIni / "Equiplano.ini");
  std::filesystem::copy_file(arqIni / "WebISSv2.ini", arqIni / "Vitoria.ini");
  const std::string cidades = Ler((arqIni / "Cidades.ini").string());
  struct Caso {
    const char* provedor;
    int municipioTomador;  // 0: no address
    const char* pais;
    int codigoPais;
    bool regimeEspecial;
  };
  for (const Caso& c : {Caso{"WebISSv2", 0, "BRASIL", 1058, true}, Caso{"WebISSv2", 4314902, "BRASIL", 1058, true},
                        Caso{"WebISSv2", 9999999, "", 0, true}, Caso{"Equiplano", 4314902, "", 0, true},
                        Caso{"Vitoria", 4314902, "", 0, false}}) {
    SCOPED_TRACE(std::string(c.provedor) + " " + std::to_string(c.municipioTomador));
    std::ofstream(arqIni / "Cidades.ini")
        << std::regex_replace(cidades, std::regex("Provedor=WebISSv2"), std::string("Provedor=") + c.provedor);
    qvtest::ownerSql(*env_, "DELETE FROM pessoa_endereco WHERE end_cd_pessoa = " + tomador_);
    if (c.municipioTomador != 0)
      qvtest::ownerSql(*env_, "INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, "
                              "end_ds_bairro, end_ds_uf, end_cd_municipio, end_fl_endereco_principal) VALUES (" +
                                  tomador_ + ", 'RUA DA PRAIA', 10, 'CENTRO', 'RS', " +
                                  std::to_string(c.municipioTomador) + ", true)");
    TNFSeUtil d;
    ASSERT_EQ(d.ProvedorNFSe(), c.provedor);
    d.PreencheNFSe(*nota);
    const auto& n = d.NFSe().NotasFiscais().Items(0).NFSe();
    EXPECT_EQ(n.Tomador.Endereco.xPais, c.pais);
    EXPECT_EQ(n.Tomador.Endereco.CodigoPais, c.codigoPais);
    EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio,
              c.municipioTomador ? std::to_string(c.municipioTomador) : std::string());
    EXPECT_EQ(n.RegimeEspecialTributacao,
              c.regimeEspecial ? nfse::classic::retEstimativa : nfse::classic::retNenhum);
  }
  qvtest::ownerSql(*env_, "DELETE FROM pessoa_endereco WHERE end_cd_pessoa = " + tomador_);
}

// What the municipality does not know is told, the note left as it was; a reason not given
// cancels nothing.
TEST_F(NFSeUtilServidorTest, AnUnknownBatchIsToldAndAReasonNotGivenCancelsNothing) {
  auto nota = Nota(static_cast<int>(700000 + empresa_ % 90000));
  nota->SetCampo("SITUACAO", Variant(std::int64_t{kNFSeEnviada}));
  nota->SetCampo("LOTE", Variant(std::int64_t{4242}));
  nota->SetCampo("PROTOCOLO", Variant("999999"));
  nota->SetCamposCarregados(true);
  nota->Atualiza();
  const auto antes = Municipio().fake->pedidos().size();
  try {
    TNFSeUtil().ConsultaLote(*nota);
    ADD_FAILURE() << "a batch the municipality does not know was taken as found";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro na NFSE");
    EXPECT_FALSE(e.Detalhe().empty());
  }
  EXPECT_EQ(Municipio().fake->pedidos().size(), antes + 1);
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "1");
  EXPECT_EQ(Coluna(*nota, "nfs_ds_protocolo"), "999999");

  TNFSeXUtil::SetPedeMotivo([] { return std::optional<std::pair<int, std::string>>(); });
  EXPECT_FALSE(TNFSeUtil().Cancelar(*nota));
  EXPECT_EQ(Municipio().fake->pedidos().size(), antes + 1) << "nothing sent";
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "1");
}

}  // namespace
}  // namespace qv::servicos
