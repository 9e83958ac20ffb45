// The same ABRASF v2 RPS through both engines: what this engine writes, the classic engine's reader takes
// back with the same values.
#include "nfse/classic/NFSeR.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"

#include <gtest/gtest.h>

namespace leitor_classico_teste {

// The expected values are written out instead of being read from the original note, so a value
// that both engines took wrongly in the same way would still fail.
TEST(Abrasf2EntreMotores, RpsWrittenHereReadByTheClassicReader) {
  abrasf2_teste::Ambiente a;
  nfse::provider::TNFSe original = abrasf2_teste::NotaBase();
  original.Servico.Valores.IssRetido = nfse::provider::stRetencao;
  original.RpsSubstituido.Numero = "14";
  original.RpsSubstituido.Serie = "A";
  const auto escrito = a.Escrever(original);

  nfse::classic::TNFSe n;
  // The reader fills the note it was given, so Arquivo and Provedor are set before LerXml and n is
  // read only after it.
  nfse::classic::TNFSeR leitor(n);
  leitor.Leitor.Arquivo = escrito.xml;
  leitor.Provedor = nfse::classic::proABRASFv2;
  ASSERT_TRUE(leitor.LerXml()) << escrito.xml;
  EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2026, 1, 5));
  // Competencia is text here, and only its first ten characters, the date, are compared.
  EXPECT_EQ(n.Competencia.substr(0, 10), "2026-01-05");
  EXPECT_EQ(n.Servico.ItemListaServico, "01.05");
  EXPECT_EQ(n.Servico.CodigoMunicipio, "3163201");
  EXPECT_EQ(n.Servico.Valores.ValorServicos, qv::data::Currency::FromInt(1000));
  EXPECT_EQ(n.Servico.Valores.ValorIss, qv::data::Currency::FromInt(50));
  // Each engine has its own stRetencao; the one compared is the classic engine's.
  EXPECT_EQ(n.Servico.Valores.IssRetido, nfse::classic::stRetencao);
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Cliente Ltda");
  EXPECT_EQ(n.Tomador.Endereco.CEP, "37000000");
}

}  // namespace leitor_classico_teste
