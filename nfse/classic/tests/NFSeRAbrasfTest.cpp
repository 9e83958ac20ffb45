/*
 * Reads ABRASF version 1 and version 2 documents, from sample files and from short XML strings,
 * and checks the TNFSe that the reader fills. Ler does a whole read and returns a Leitura with the
 * note, the reader and the result; a test that needs a prefilled note makes the Leitura itself and
 * sets Arquivo and Provedor before calling LerXml. The same text is often read under several
 * systems, because the provider changes how rates, withheld tax, dates and identifiers are
 * understood. Trocar alters one piece of a sample, so that a difference in the result comes from
 * that piece alone.
 */
#include "nfse/classic/NFSeR.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace classic_leitor_test {

namespace {

// The parse result is dereferenced without a check, so the text must be a well-formed amount such
// as 963.50.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Replaces the first occurrence only. A missing piece throws, so a sample that has changed stops
// the test instead of letting it pass on unaltered text.
std::string Trocar(std::string s, const std::string& de, const std::string& para) {
  const std::size_t p = s.find(de);
  if (p == std::string::npos) throw std::runtime_error("a amostra não tem " + de);
  return s.replace(p, de.size(), para);
}

// A returned v2 note with only the given declaration content.
std::string NotaV2(const std::string& declaracao, const std::string& antes = {}) {
  // The second argument lands inside InfNfse ahead of the declaration, which is where groups such
  // as ValoresNfse and PrestadorServico belong; either argument may be empty.
  return "<CompNfse><Nfse versao=\"2.01\"><InfNfse>" + antes +
         "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>" + declaracao +
         "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
}

}  // namespace

// Covers the version 1 RPS under three systems, then the input that holds no RPS data.
TEST(AbrasfV1, RpsDaAmostra) {
  const std::string rps = Amostra("abrasf-v1-rps.xml");
  Leitura l;
  // A stale identifier is planted to show that reading an RPS replaces it, whereas a returned note
  // keeps the one it has.
  l.nfse->InfID.ID = "outro";
  l.leitor->Leitor.Arquivo = rps;
  l.leitor->Provedor = proGINFES;
  ASSERT_TRUE(l.leitor->LerXml());
  const TNFSe& n = *l.nfse;
  // The RPS date drops the time of day, while DataEmissao keeps 14:30 from the same document.
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2024, 5, 10));
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  // Built from the RPS itself: number 00.123 without its dot, followed by series A1. The number
  // field below keeps the dot.
  EXPECT_EQ(n.InfID.ID, "00123A1");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "00.123");
  EXPECT_EQ(n.RegimeEspecialTributacao, retMicroempresarioEmpresaPP);
  EXPECT_EQ(n.OptanteSimplesNacional, snSim);
  EXPECT_EQ(n.IncentivadorCultural, snNao);
  EXPECT_EQ(n.RpsSubstituido.Numero, "99");
  EXPECT_EQ(n.RpsSubstituido.Tipo, trNFConjugada);
  EXPECT_EQ(n.Servico.CodigoMunicipio, "4300123");
  EXPECT_EQ(n.Servico.ItemListaServico, "07.01");
  // proGINFES is expected to give 500 and proWebISS 5 for this same sample, so the scale of the
  // rate depends on the provider.
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 500);
  EXPECT_EQ(n.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, C("963.50"));
  EXPECT_EQ(n.Prestador.Cnpj, "12.345.678/0001-95");
  // An RPS identifies the provider once, and both places in the model must receive it, punctuation
  // included.
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "12.345.678/0001-95");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "98.765.432/0001-98");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoMunicipal, "654321");
  EXPECT_EQ(n.Tomador.Endereco.Endereco, "Rua A");
  EXPECT_EQ(n.Tomador.Endereco.Numero, "10");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Sao Paulo/SP");
  // The state stays empty here even though the city name carries it as a suffix.
  EXPECT_EQ(n.Tomador.Endereco.UF, "");
  EXPECT_EQ(n.Tomador.Contato.Email, "tomador@exemplo.com.br");
  EXPECT_EQ(n.Servico.ItemServico.Count(), 0);  // items are SimplISS's

  EXPECT_DOUBLE_EQ(Ler(rps, proWebISS).nfse->Servico.Valores.Aliquota, 5);
  // The Leitura is kept in a variable because itens refers into its note; a temporary would be
  // gone by the next line.
  Leitura simpliss = Ler(rps, proSimplISS);
  const TItemServicoCollection& itens = simpliss.nfse->Servico.ItemServico;
  // Stops the test on a wrong count, so that the indexed reads below stay within the collection.
  ASSERT_EQ(itens.Count(), 3);
  EXPECT_EQ(itens.Items(0).ValorTotal, C("37.50"));
  EXPECT_EQ(itens.Items(1).ValorTotal, C("40.00"));
  EXPECT_EQ(itens.Items(2).ValorTotal, C("2.50"));

  // Without Rps, or without InfRps, the note is left as it was.
  Leitura vazio;
  // A sentinel value shows that the reader neither clears nor overwrites the note.
  vazio.nfse->Numero = "mantido";
  vazio.leitor->Leitor.Arquivo = "<Rps><Outro/></Rps>";
  vazio.leitor->Provedor = proGINFES;
  // Success does not mean that anything was read: the result is true even when no RPS data was
  // found.
  EXPECT_TRUE(vazio.leitor->LerXml());
  EXPECT_EQ(vazio.nfse->Numero, "mantido");
  EXPECT_EQ(vazio.nfse->DataEmissao, 0);
}

// Covers a returned version 1 note, where the issue date of the note and that of its RPS are
// separate values, 11 and 10 May.
TEST(AbrasfV1, NotaDaAmostra) {
  const std::string nota = Amostra("abrasf-v1-nfse.xml");
  Leitura l = Ler(nota, proGINFES);
  ASSERT_TRUE(l.lido);
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(n.Numero, "2024000123");
  EXPECT_EQ(n.CodigoVerificacao, "AB12-CD34");
  EXPECT_EQ(n.InfID.ID, "N1");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 5, 11, 9, 15, 0));
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2024, 5, 10));
  // The competence is text and keeps the form used in the document, time part included.
  EXPECT_EQ(n.Competencia, "2024-05-01T00:00:00");
  EXPECT_EQ(n.ValorCredito, C("4.45"));
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A1");
  EXPECT_EQ(n.Servico.ItemListaServico, "14.01");
  EXPECT_EQ(n.Servico.CodigoMunicipio, "3550308");
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, C("953.50"));
  EXPECT_EQ(n.Servico.Valores.BaseCalculo, C("890.00"));
  EXPECT_EQ(n.PrestadorServico.RazaoSocial, "Prestadora Exemplo SA");
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "12345678000195");
  EXPECT_EQ(n.PrestadorServico.Endereco.Endereco, "Avenida Central");
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Sao Paulo/SP");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "4300123");
  EXPECT_EQ(n.Tomador.Endereco.UF, "SP");
  EXPECT_EQ(n.OrgaoGerador.CodigoMunicipio, "3550308");
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), 0);  // instalments are Betha's

  // The sample says 5: proGINFES takes it as it is, and proWebISS multiplies it by one hundred. In
  // the RPS sample it is proGINFES that gives the larger figure.
  EXPECT_DOUBLE_EQ(Ler(nota, proWebISS).nfse->Servico.Valores.Aliquota, 500);
  // With a zero Aliquota the reader falls back to AliquotaServicos, and proAbaco keeps that 0.05
  // unscaled.
  const std::string semAliquota = Trocar(nota, "<Aliquota>5</Aliquota>",
                                         "<Aliquota>0</Aliquota><AliquotaServicos>0.05</AliquotaServicos>");
  EXPECT_DOUBLE_EQ(Ler(semAliquota, proAbaco).nfse->Servico.Valores.Aliquota, 0.05);
  EXPECT_EQ(Ler(nota, proSimplISS).nfse->Servico.ItemServico.Items(0).ValorTotal, C("37.50"));

  Leitura betha;
  // An instalment is planted before the read. The count of 2 below proves that the reader empties
  // the list first instead of appending to it.
  betha.nfse->CondicaoPagamento.Parcelas.New().Parcela = 9;
  betha.leitor->Leitor.Arquivo = nota;
  betha.leitor->Provedor = proBetha;
  betha.leitor->LerXml();
  const TCondicaoPagamento& c = betha.nfse->CondicaoPagamento;
  EXPECT_EQ(c.Condicao, cpAPrazo);
  EXPECT_EQ(c.QtdParcela, 2);
  ASSERT_EQ(c.Parcelas.Count(), 2);
  EXPECT_EQ(c.Parcelas.Items(1).Parcela, 2);
  EXPECT_DOUBLE_EQ(c.Parcelas.Items(1).DataVencimento, dfe::EncodeDate(2024, 7, 10));
  EXPECT_EQ(c.Parcelas.Items(1).Valor, C("476.75"));

  // The RPS id is built only when the header left it empty.
  const std::string semId = Trocar(nota, "<InfNfse Id=\"N1\">", "<InfNfse>");
  EXPECT_EQ(Ler(semId, proGINFES).nfse->InfID.ID, "00123A1");
}

// Covers the version 2 RPS, then the provider rules for competence and for a provider identified
// by CPF.
TEST(AbrasfV2, RpsDaAmostra) {
  const std::string rps = Amostra("abrasf-v2-rps.xml");
  Leitura l;
  // As in version 1, the planted identifier must give way to the one built from the RPS number and
  // series.
  l.nfse->InfID.ID = "outro";
  l.leitor->Leitor.Arquivo = rps;
  l.leitor->Provedor = proABRASFv2;
  ASSERT_TRUE(l.leitor->LerXml());
  const TNFSe& n = *l.nfse;
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2024, 5, 10));
  // This RPS has a date without a time, so both issue dates are equal.
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDate(2024, 5, 10));
  EXPECT_EQ(n.InfID.ID, "00123A1");
  EXPECT_EQ(n.Competencia, "2024-05-01");
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, C("983.50"));
  EXPECT_EQ(n.Servico.Valores.BaseCalculo, C("990.00"));
  EXPECT_EQ(n.Servico.Valores.DescontoIncondicionado, C("10.00"));
  EXPECT_EQ(n.Servico.ItemListaServico, "14.01");
  EXPECT_EQ(n.Servico.MunicipioIncidencia, 3550308);
  EXPECT_EQ(n.Servico.ExigibilidadeISS, exiExigivel);
  EXPECT_EQ(n.Prestador.Cnpj, "12345678000195");
  EXPECT_EQ(n.Prestador.InscricaoMunicipal, "123456");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "4300123");
  EXPECT_EQ(n.Tomador.Endereco.Endereco, "Rua A");
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.RegimeEspecialTributacao, retMicroempresarioEmpresaPP);

  // proAdm rewrites 2024-05-01 as month name and year. Text that is not a date, such as abc,
  // passes through unchanged instead of failing.
  EXPECT_EQ(Ler(rps, proAdm).nfse->Competencia, "maio/2024");
  EXPECT_EQ(Ler(Trocar(rps, "2024-05-01", "abc"), proAdm).nfse->Competencia, "abc");

  // A provider with only a CPF: Digifred reads it, the others read no CNPJ.
  const std::string soCpf = Trocar(rps, "<CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>",
                                   "<CpfCnpj><Cpf>11122233396</Cpf></CpfCnpj>");
  EXPECT_EQ(Ler(soCpf, proABRASFv2).nfse->Prestador.Cnpj, "");
  EXPECT_EQ(Ler(soCpf, proDigifred).nfse->Prestador.Cnpj, "11122233396");
}

TEST_F(PastaDeTeste, AbrasfV2RpsComListaDeServicosLeDezItens) {
  // The list is read from the group the provider was found in (here the batch header).
  Cidades("[3550308]\nProvedor=ABRASFv2\n");
  // Twelve services are written so that the limit of ten items becomes visible.
  std::string servicos;
  for (int k = 1; k <= 12; ++k)
    servicos += "<Servico><Discriminacao>Linha " + std::to_string(k) +
                "</Discriminacao><Valores><ValorServicos>10.00</ValorServicos></Valores></Servico>";
  const std::string lote = "<Lote><Cabecalho><CodCidade>7107</CodCidade><ListaServicos><IssRetido>1</IssRetido>"
                           "<ItemListaServico>1401</ItemListaServico>" +
                           servicos + "</ListaServicos></Cabecalho><Rps/></Lote>";
  // With proNenhum the reader must find the system itself: city 7107 in the header has to lead to
  // section 3550308 of the municipality file, which names ABRASFv2.
  Leitura l = Ler(lote, proNenhum, Pasta());
  EXPECT_EQ(l.leitor->Provedor, proABRASFv2);
  // Items past the tenth are dropped without an error, and those kept are the first ten in
  // document order.
  ASSERT_EQ(l.nfse->Servico.ItemServico.Count(), 10);
  EXPECT_EQ(l.nfse->Servico.ItemServico.Items(9).Descricao, "Linha 10");
  EXPECT_EQ(l.nfse->Servico.ItemServico.Items(9).ValorServicos, C("10.00"));
  // The withheld flag stands beside the services in the list, not inside one of them, and still
  // reaches the note's totals.
  EXPECT_EQ(l.nfse->Servico.Valores.IssRetido, stRetencao);
}

// Under proFiorilli the flag decides the withheld amount: 1 takes the whole ValorIss of 50.00 and
// 2 gives zero, whatever ValorIssRetido says. proABRASFv2 keeps the 10.00 from the document.
TEST(AbrasfV2, RetidoNoRpsPorProvedor) {
  // {R} is a placeholder that each reading replaces with the flag under test.
  const std::string servico = "<Servico><Valores><ValorServicos>1000.00</ValorServicos><ValorIss>50.00</ValorIss>"
                              "<ValorIssRetido>10.00</ValorIssRetido></Valores><IssRetido>{R}</IssRetido></Servico>";
  auto rps = [&](const char* retido) {
    return "<Rps><InfDeclaracaoPrestacaoServico>" + Trocar(servico, "{R}", retido) +
           "</InfDeclaracaoPrestacaoServico></Rps>";
  };
  EXPECT_EQ(Ler(rps("1"), proFiorilli).nfse->Servico.Valores.ValorIssRetido, C("50.00"));
  EXPECT_EQ(Ler(rps("2"), proFiorilli).nfse->Servico.Valores.ValorIssRetido, 0);
  EXPECT_EQ(Ler(rps("1"), proABRASFv2).nfse->Servico.Valores.ValorIssRetido, C("10.00"));
}

// Covers a returned version 2 note, whose own values sit apart from those of the declaration, and
// the fallbacks used when an identifier or a time is absent.
TEST(AbrasfV2, NotaDaAmostra) {
  const std::string nota = Amostra("abrasf-v2-nfse.xml");
  Leitura l = Ler(nota, proABRASFv2);
  ASSERT_TRUE(l.lido);
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(n.Numero, "202400000456");
  EXPECT_EQ(n.CodigoVerificacao, "XYZ987");
  EXPECT_EQ(n.InfID.ID, "N2");
  EXPECT_EQ(n.ValoresNfse.ValorIss, C("50.00"));
  EXPECT_EQ(n.ValoresNfse.BaseCalculo, C("1000.00"));
  // The rate, tax and base of the note go to ValoresNfse, while the service values are checked
  // separately below.
  EXPECT_DOUBLE_EQ(n.ValoresNfse.Aliquota, 5);
  EXPECT_EQ(n.Servico.Valores.ValorServicos, C("1000.00"));
  EXPECT_EQ(n.Servico.Valores.ValorIss, C("50.00"));
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, C("1000.00"));
  EXPECT_EQ(n.Servico.Valores.BaseCalculo, C("1000.00"));
  EXPECT_EQ(n.Servico.MunicipioIncidencia, 3550308);
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  EXPECT_EQ(n.IdentificacaoRps.Numero, "00.123");
  EXPECT_EQ(n.Cancelada, snNao);
  EXPECT_EQ(n.PrestadorServico.RazaoSocial, "Prestadora Exemplo SA");
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "12345678000195");
  // The provider is expected in both places of the model, as with the RPS.
  EXPECT_EQ(n.Prestador.Cnpj, "12345678000195");
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Sao Paulo/SP");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomador Exemplo Ltda");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "98765432000198");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Porto Alegre/RS");
  EXPECT_EQ(n.OrgaoGerador.Uf, "SP");

  // Status 1 leaves the note valid, as checked above, and 2 marks it cancelled.
  EXPECT_EQ(Ler(Trocar(nota, "<Status>1</Status>", "<Status>2</Status>"), proABRASFv2).nfse->Cancelada, snSim);
  // The header takes the first Id of the note's group, the declaration's when the note has none.
  const std::string semId = Trocar(nota, "<InfNfse Id=\"N2\">", "<InfNfse>");
  EXPECT_EQ(Ler(semId, proABRASFv2).nfse->InfID.ID, "D1");
  const std::string nenhumId = Trocar(semId, "<InfDeclaracaoPrestacaoServico Id=\"D1\">", "<InfDeclaracaoPrestacaoServico>");
  // With both Ids gone, the identifier is built from the RPS number and series, the last resort.
  EXPECT_EQ(Ler(nenhumId, proABRASFv2).nfse->InfID.ID, "00123A1");
  EXPECT_DOUBLE_EQ(Ler(Trocar(nota, "2024-05-10T14:30:00", "2024-05-10"), proABRASFv2).nfse->DataEmissaoRps,
                   dfe::EncodeDate(2024, 5, 10));
  // proAEG accepts day/month/year in the place where the sample has an ISO date and time.
  EXPECT_DOUBLE_EQ(Ler(Trocar(nota, "2024-05-10T14:30:00", "10/05/2024"), proAEG).nfse->DataEmissaoRps,
                   dfe::EncodeDate(2024, 5, 10));
  // A note holding none of the groups still settles the RPS date and status.
  Leitura vazia = Ler("<CompNfse><Nfse><InfNfse><Numero>1</Numero></InfNfse></Nfse></CompNfse>", proABRASFv2);
  EXPECT_TRUE(vazia.lido);
  // An absent date stays at zero and raises no error.
  EXPECT_EQ(vazia.nfse->DataEmissaoRps, 0);
  EXPECT_EQ(vazia.nfse->Status, srNormal);
}

// Shows where the ISS of 50.00 ends up for each provider, depending on the withheld flag.
TEST(AbrasfV2, IssRetidoDaNotaPorProvedor) {
  const std::string valores = "<Servico><Valores><ValorServicos>1000.00</ValorServicos><Aliquota>5</Aliquota>"
                              "<ValorIss>50.00</ValorIss></Valores><IssRetido>{R}</IssRetido></Servico>";
  // issRetido and iss are the expected amounts after the read, while retido is the flag put into
  // the document.
  struct Caso {
    TnfseProvedor provedor;
    const char* retido;
    const char* issRetido;
    const char* iss;
  };
  // With flag 1, proGoiania and proWebISSv2 move the 50.00 from ValorIss to ValorIssRetido,
  // proFiorilli shows it in both, and proABRASFv2 in neither, as the document gives no withheld
  // amount. With flag 2, the providers listed keep it in ValorIss.
  for (const Caso& c : std::vector<Caso>{{proGoiania, "1", "50.00", "0"},
                                         {proWebISSv2, "1", "50.00", "0"},
                                         {proABRASFv2, "1", "0", "0"},
                                         {proFiorilli, "1", "50.00", "50.00"},
                                         {proGoiania, "2", "0", "50.00"},
                                         {proFiorilli, "2", "0", "50.00"},
                                         {proABRASFv2, "2", "0", "50.00"}}) {
    // Copied by value, because the Leitura returned by Ler is a temporary that ends with this
    // statement.
    const TValores v = Ler(NotaV2(Trocar(valores, "{R}", c.retido)), c.provedor).nfse->Servico.Valores;
    EXPECT_EQ(v.ValorIssRetido, C(c.issRetido)) << c.provedor << " " << c.retido;
    EXPECT_EQ(v.ValorIss, C(c.iss)) << c.provedor << " " << c.retido;
    // The document states neither a net value nor a base, so these 1000.00 are worked out by the
    // reader from ValorServicos when nothing is withheld.
    if (std::string(c.retido) == "2") {
      EXPECT_EQ(v.ValorLiquidoNfse, C("1000.00"));
      EXPECT_EQ(v.BaseCalculo, C("1000.00"));
    }
  }
  // WebISS v2 keeps the ISS of ValoresNfse over that of Valores.
  const std::string webiss = NotaV2(Trocar(Trocar(valores, "{R}", "2"), "50.00", "10.00"),
                                    "<ValoresNfse><ValorIss>12.00</ValorIss></ValoresNfse>");
  // The 10.00 in Valores gives way to the 12.00 of the note's own group.
  EXPECT_EQ(Ler(webiss, proWebISSv2).nfse->Servico.Valores.ValorIss, C("12.00"));
  const std::string actcon = NotaV2("<Servico><Valores><Aliquota>0</Aliquota><AliquotaServicos>0.05</AliquotaServicos>"
                                    "</Valores></Servico>");
  // The zero rate falls back to AliquotaServicos, and here 0.05 is scaled by one hundred to 5,
  // unlike proAbaco in version 1.
  EXPECT_DOUBLE_EQ(Ler(actcon, proActconv202).nfse->Servico.Valores.Aliquota, 5);
}

// Repeated Servico groups become separate items under proSystemPro, and their amounts are also
// added up in the note's totals.
TEST(AbrasfV2, SystemProLeUmItemPorServico) {
  std::string servicos;
  for (const char* pis : {"1.00", "2.00", "3.00"})
    servicos += std::string("<Servico><Discriminacao>Item ") + pis + "</Discriminacao><Valores><ValorServicos>100.00"
                "</ValorServicos><ValorPis>" + pis + "</ValorPis><ValorIss>5.00</ValorIss><ValorInss>1.50</ValorInss>"
                "</Valores></Servico>";
  // A service without Valores still makes an item, but its quantity stays 0 where the others get
  // 1.
  servicos += "<Servico><Discriminacao>Sem valores</Discriminacao></Servico>";
  Leitura l;
  // The starting amount shows that the total is added to and not reset: 0.50 + 1.00 + 2.00 + 3.00
  // gives the 6.50 expected below.
  l.nfse->Servico.Valores.ValorPis = C("0.50");
  l.leitor->Leitor.Arquivo = NotaV2(servicos, "<ValoresNfse><ValorLiquidoNfse>300.00</ValorLiquidoNfse></ValoresNfse>");
  l.leitor->Provedor = proSystemPro;
  l.leitor->LerXml();
  const TItemServicoCollection& itens = l.nfse->Servico.ItemServico;
  ASSERT_EQ(itens.Count(), 4);
  EXPECT_EQ(itens.Items(0).Quantidade, 1);
  EXPECT_EQ(itens.Items(2).ValorPis, C("3.00"));
  EXPECT_EQ(itens.Items(2).ValorIss, C("5.00"));
  EXPECT_EQ(itens.Items(2).ValorInss, C("1.50"));
  EXPECT_EQ(itens.Items(3).Quantidade, 0);
  EXPECT_EQ(l.nfse->Servico.Valores.ValorPis, C("6.50"));
  EXPECT_EQ(l.nfse->Servico.Valores.ValorServicos, C("300.00"));
}

TEST(AbrasfV2, RegrasDeAdmESigCorp) {
  // For proAdm, 0 and SIM in either case mean yes; 1, 2, NAO and an empty element mean no.
  for (auto [texto, esperado] : std::vector<std::pair<std::string, TnfseSimNao>>{
           {"0", snSim}, {"SIM", snSim}, {"sim", snSim}, {"1", snNao}, {"2", snNao}, {"NAO", snNao}, {"", snNao}}) {
    const std::string nota = NotaV2("<OptanteSimplesNacional>" + texto + "</OptanteSimplesNacional>"
                                    "<Competencia>2019-05-31</Competencia>");
    const Leitura l = Ler(nota, proAdm);
    EXPECT_EQ(l.nfse->OptanteSimplesNacional, esperado) << texto;
    EXPECT_EQ(l.nfse->Competencia, "maio/2019");
  }
  // proAdm reads no IssRetido: the taker withholds only what the model already says is withheld.
  EXPECT_EQ(Ler(NotaV2("<Servico><IssRetido>1</IssRetido></Servico>"), proAdm).nfse->Servico.ResponsavelRetencao,
            rtPrestador);

  // The competence comes as year and month run together, so 20195 is split into 2019 and 5 and
  // written 2019/05.
  const Leitura sigcorp = Ler(NotaV2("<Competencia>20195</Competencia><Rps><IdentificacaoRps><Numero>5</Numero>"
                                     "<Tipo>2</Tipo></IdentificacaoRps><DataEmissao>2024-05-10</DataEmissao></Rps>"),
                              proSigCorp);
  EXPECT_EQ(sigcorp.nfse->Competencia, "2019/05");
  // The type is expected as trRPS although the document says 2.
  EXPECT_EQ(sigcorp.nfse->IdentificacaoRps.Tipo, trRPS);
  EXPECT_DOUBLE_EQ(sigcorp.nfse->DataEmissaoRps, dfe::EncodeDate(2024, 5, 10));
  // A date that cannot be read raises EConversao instead of leaving the field at zero, so callers
  // of this reader must be ready for it.
  EXPECT_THROW(Ler(NotaV2("<Rps><DataEmissao>amanha</DataEmissao></Rps>"), proSigCorp), dfe::EConversao);
}

// The provider's city code depends on the group it comes from. Under PrestadorServico, 0 is kept
// as it is.
TEST(AbrasfV2, CodigoDoMunicipioDoPrestador) {
  const Leitura zero = Ler(NotaV2("", "<PrestadorServico><Endereco><CodigoMunicipio>0</CodigoMunicipio></Endereco>"
                                      "</PrestadorServico>"),
                           proABRASFv2);
  EXPECT_EQ(zero.nfse->PrestadorServico.Endereco.CodigoMunicipio, "0");
  const Leitura endereco = Ler(NotaV2("", "<EnderecoPrestadorServico><CodigoMunicipio>0</CodigoMunicipio>"
                                          "</EnderecoPrestadorServico>"),
                               proABRASFv2);
  // From EnderecoPrestadorServico the result is as if five zeros were put before the text, so 0
  // becomes 000000.
  EXPECT_EQ(endereco.nfse->PrestadorServico.Endereco.CodigoMunicipio, "000000");
  const Leitura vazio = Ler(NotaV2("", "<EnderecoPrestadorServico><Numero>1</Numero></EnderecoPrestadorServico>"),
                            proABRASFv2);
  // With no code in the group only the five zeros remain, so a missing city cannot be recognised
  // by an empty string.
  EXPECT_EQ(vazio.nfse->PrestadorServico.Endereco.CodigoMunicipio, "00000");
}

}  // namespace classic_leitor_test
