#include "nfse/classic/NFSeR.h"

#include "engines/core/DFeException.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace classic_leitor_test {

namespace {

std::string RpsV1ComItem(const std::string& item) {
  return "<Rps><InfRps><Servico><ItemListaServico>" + item +
         "</ItemListaServico><CodigoTributacaoMunicipio>1.05</CodigoTributacaoMunicipio></Servico></InfRps></Rps>";
}

const std::string kNotaSimples =
    "<CompNfse><Nfse><InfNfse Id=\"N9\"><Numero>77</Numero><CodigoVerificacao>V1</CodigoVerificacao>"
    "<DataEmissao>2024-05-11T09:15:00</DataEmissao><NfseSubstituida>70</NfseSubstituida></InfNfse></Nfse>";

}  // namespace

using TNFSeRFrame = PastaDeTeste;

TEST_F(TNFSeRFrame, ReconheceORpsEANotaPelosMarcadores) {
  EXPECT_FALSE(Ler("", proGINFES).lido);
  EXPECT_FALSE(Ler("<Documento/>", proGINFES).lido);

  // A note that carries its RPS goes the note's way: the header is read.
  Leitura nota = Ler(kNotaSimples + "<Rps/></CompNfse>", proGINFES);
  EXPECT_TRUE(nota.lido);
  EXPECT_EQ(nota.nfse->Numero, "77");
  EXPECT_EQ(nota.nfse->InfID.ID, "N9");
  EXPECT_EQ(nota.leitor->Nivel(), 1);

  // "<rps" in small letters, and "<Rps" inside a comment, are RPS all the same.
  for (const std::string texto : {"<rps/>", "<!-- <Rps --><x/>"}) {
    Leitura rps = Ler(texto, proGINFES);
    EXPECT_TRUE(rps.lido) << texto;
    EXPECT_EQ(rps.leitor->LayoutXML, loABRASFv1) << texto;
    EXPECT_TRUE(rps.nfse->Numero.empty());
  }
  // A layout without an RPS reader reads nothing.
  EXPECT_FALSE(Ler("<Rps/>", proIPM).lido);
}

TEST_F(TNFSeRFrame, AchaOProvedorPeloMunicipioEmCidadesIni) {
  Cidades("[3550308]\nProvedor=GINFES\n[4314902]\nProvedor=ABRASFv2\n[9999]\nProvedor=ISSFortaleza\n");
  Leitura v1 = Ler(Amostra("abrasf-v1-nfse.xml"), proNenhum, Pasta());
  EXPECT_EQ(v1.leitor->Provedor, proGINFES);
  EXPECT_EQ(v1.leitor->LayoutXML, loABRASFv1);
  EXPECT_EQ(v1.leitor->VersaoNFSe, ve100);

  // The RPS path: the service's municipality, then the four-digit code of a header.
  Leitura servico = Ler("<Rps><Servico><CodigoMunicipio>4314902</CodigoMunicipio></Servico></Rps>", proNenhum, Pasta());
  EXPECT_EQ(servico.leitor->Provedor, proABRASFv2);
  EXPECT_EQ(servico.leitor->VersaoNFSe, ve200);
  Leitura cabecalho = Ler("<Lote><Cabecalho><CodCidade>7107</CodCidade></Cabecalho><Rps/></Lote>", proNenhum, Pasta());
  EXPECT_EQ(cabecalho.leitor->Provedor, proGINFES);

  // A four-digit code that is no number names no municipality: no exception, the configuration decides.
  Leitura abc = Ler("<Lote><Cabecalho><CodCidade>abc</CodCidade></Cabecalho><Rps/></Lote>", proNenhum, Pasta());
  EXPECT_FALSE(abc.lido);
  EXPECT_EQ(abc.leitor->Provedor, proNenhum);
  EXPECT_EQ(abc.leitor->LayoutXML, loNone);
  Leitura conf;
  conf.leitor->Leitor.Arquivo = "<Lote><Cabecalho><CodCidade>abc</CodCidade></Cabecalho><Rps/></Lote>";
  conf.leitor->PathIniCidades = Pasta();
  conf.leitor->ProvedorConf = proBetha;
  EXPECT_TRUE(conf.leitor->LerXml());
  EXPECT_EQ(conf.leitor->Provedor, proBetha);

  // A name the conversion does not know, and a municipality without a section, give no provider.
  EXPECT_EQ(v1.leitor->ProvedorDoMunicipio("9999"), proNenhum);
  EXPECT_EQ(v1.leitor->ProvedorDoMunicipio("1100205"), proNenhum);

  // Without groups to go by, a lower-case note is Equiplano's and needs no file.
  Leitura equiplano = Ler("<nfse><x/></nfse>", proNenhum, Pasta() + "/nenhuma");
  EXPECT_EQ(equiplano.leitor->Provedor, proEquiplano);
}

TEST_F(TNFSeRFrame, SemCidadesIniOErroNomeiaOArquivo) {
  const std::string pasta = Pasta() + "/sem-ini";
  try {
    Ler(Amostra("abrasf-v1-nfse.xml"), proNenhum, pasta);
    FAIL() << "leu sem Cidades.ini";
  } catch (const dfe::EArquivo& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo de Parâmetro não encontrado: " + pasta + "/Cidades.ini");
  }
  // A provider named by the caller opens no file.
  EXPECT_TRUE(Ler(Amostra("abrasf-v1-nfse.xml"), proGINFES, pasta).lido);
}

TEST(TNFSeRItemLista, NormalizaOItemPorProvedor) {
  struct Caso {
    TnfseProvedor provedor;
    std::string item;
    std::string esperado;
  };
  for (const Caso& c : std::vector<Caso>{{proGINFES, "7", "07.01"},
                                         {proBHISS, "7", "7.01"},
                                         {proRJ, "7", "0701"},
                                         {proAbaco, "7", "701"},
                                         {proGINFES, "14.01", "14.01"},
                                         {proAbaco, "14.01", "1401"},
                                         {proBHISS, "14.01", "14.01"},
                                         {proGINFES, "", "00.01"},
                                         {proGINFES, "14015", "14.01"},
                                         {proGINFES, "abc", "00.01"}}) {
    Leitura l = Ler(RpsV1ComItem(c.item), c.provedor);
    EXPECT_EQ(l.nfse->Servico.ItemListaServico, c.esperado) << c.provedor << " \"" << c.item << '"';
  }
  // The wording comes from the service list, in its 8-bit form.
  EXPECT_FALSE(Ler(RpsV1ComItem("14.01"), proGINFES).nfse->Servico.xItemListaServico.empty());
  // MegaSoft takes the municipal taxation code whatever the item says.
  TNFSe n;
  TNFSeR r(n);
  r.Provedor = proMegaSoft;
  r.Leitor.Grupo = "<Servico><ItemListaServico>14.01</ItemListaServico>"
                   "<CodigoTributacaoMunicipio>1.05</CodigoTributacaoMunicipio></Servico>";
  r.LerItemListaServico();
  EXPECT_EQ(n.Servico.ItemListaServico, "01.05");
}

TEST(TNFSeRCancelamento, GruposDeCancelamentoESubstituicao) {
  const std::string cancelada = kNotaSimples +
                                "</CompNfse><NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento>"
                                "<CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
                                "<DataHora>2024-05-12T10:00:00</DataHora></Confirmacao></NfseCancelamento>"
                                "<NfseSubstituicao><NfseSubstituidora>88</NfseSubstituidora></NfseSubstituicao>";
  Leitura l = Ler(cancelada, proGINFES);
  EXPECT_EQ(l.nfse->Cancelada, snSim);
  EXPECT_EQ(l.nfse->Status, srCancelado);
  EXPECT_EQ(l.nfse->NfseCancelamento.Pedido.CodigoCancelamento, "2");
  EXPECT_DOUBLE_EQ(l.nfse->NfseCancelamento.DataHora, dfe::EncodeDateTime(2024, 5, 12, 10, 0, 0));
  EXPECT_EQ(l.nfse->NfseSubstituidora, "88");
  EXPECT_EQ(l.nfse->NfseSubstituida, "70");

  // Betha marks a cancellation only with its date; without a group the note starts normal whatever it held.
  const std::string semData = kNotaSimples + "</CompNfse><CancelamentoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                                             "</CancelamentoNfse>";
  EXPECT_EQ(Ler(semData, proBetha).nfse->Status, srNormal);
  EXPECT_EQ(Ler(semData, proGINFES).nfse->Status, srCancelado);
  Leitura normal;
  normal.nfse->Status = srCancelado;
  normal.nfse->Cancelada = snSim;
  normal.leitor->Leitor.Arquivo = kNotaSimples + "</CompNfse>";
  normal.leitor->Provedor = proGINFES;
  normal.leitor->Producao = snNao;
  normal.leitor->LerXml();
  EXPECT_EQ(normal.nfse->Status, srNormal);
  EXPECT_EQ(normal.nfse->Cancelada, snNao);
  EXPECT_EQ(normal.nfse->Producao, snNao);

  // ISSNet never keeps the substituted note.
  EXPECT_EQ(Ler(kNotaSimples + "</CompNfse>", proISSNet).nfse->NfseSubstituida, "");
}

TEST(TNFSeRCabecalho, DatasDoCabecalhoPorProvedor) {
  auto nota = [](const std::string& emissao) {
    return "<CompNfse><Nfse><InfNfse><DataEmissao>" + emissao +
           "</DataEmissao><DataEmissaoRps>0000-00-00</DataEmissaoRps></InfNfse></Nfse></CompNfse>";
  };
  EXPECT_DOUBLE_EQ(Ler(nota("2024-05-11"), proElotech).nfse->DataEmissao, dfe::EncodeDate(2024, 5, 11));
  EXPECT_DOUBLE_EQ(Ler(nota("11/05/2024 09:15:00"), proNFSeBrasil).nfse->DataEmissao,
                   dfe::EncodeDateTime(2024, 5, 11, 9, 15, 0));
  EXPECT_DOUBLE_EQ(Ler(nota("05/11/2024 09:15:00 AM"), proSigCorp).nfse->DataEmissao,
                   dfe::EncodeDateTime(2024, 5, 11, 9, 15, 0));
  EXPECT_DOUBLE_EQ(Ler(nota("2024-05-11 - 09:15:00"), proAdm).nfse->DataEmissao,
                   dfe::EncodeDateTime(2024, 5, 11, 9, 15, 0));
  // A date without its time, where the layout asks for both, is a reading error that reaches the caller.
  EXPECT_THROW(Ler(nota("2024-05-11"), proGINFES), dfe::EConversao);
}

}  // namespace classic_leitor_test
