// Prescon's JSON note and service: the note written as the one-object array with every member in its order
// and read back from the NFS-e XML the service returns; the service's reply codes described; then on HTTPS
// against the local service: a token obtained, the next number asked, two notes issued in one call, the
// issued note fetched by its verification code and cancelled, the checks before sending and no token or
// password in any file the exchange saved.
#include "nfse/provider/proprio/Prescon.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/JsonProprio.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakePrescon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace prescon_teste {

using namespace nfse::provider;
using proprio::Json;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;

// The base note that the tests vary. The number goes to both the note and its RPS. The quotes,
// ampersand, angle brackets and accent in the texts make a missing JSON or XML escape visible.
TNFSe NotaPc(const std::string& numero = "1") {
  TNFSe n;
  n.Numero = numero;
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
  n.Prestador.Endereco.CodigoMunicipio = "3555406";
  n.Servico.ItemListaServico = "14.01";
  n.Servico.Discriminacao = "Conserto \"rápido\" & <bom>";
  auto& v = n.Servico.Valores;
  // Gross and net start equal at 250, with a rate of 2.5 and nothing withheld.
  v.ValorServicos = v.ValorLiquidoNfse = Currency::FromInt(250);
  v.Aliquota = 2.5;
  v.IssRetido = stNormal;
  auto& t = n.Tomador;
  t.RazaoSocial = "Ana & Filhos";
  t.IdentificacaoTomador.Tipo = tpPJdoMunicipio;
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.Endereco.TipoLogradouro = "Rua";
  t.Endereco.Endereco = "A";
  // The same municipality as the issuer's; the withholding cases below move the taker to another
  // one.
  t.Endereco.CodigoMunicipio = "3555406";
  return n;
}

class LayoutPc : public proprio_teste::LayoutProprio {
 protected:
  void SetUp() override { Preparar("Prescon", 9100280, "Ubatuba", "SP"); }
  // Writes the note and gives back the single object inside the array. The checks are EXPECT
  // because ASSERT needs a function returning void; text that is not valid JSON makes parse throw,
  // which fails the test.
  Json Escrever(TNFSe& n) {
    TNFSeW_Prescon w(*prov, n);
    w.GerarXml();
    EXPECT_EQ(w.LinhasTxt().size(), 1u);
    const Json j = Json::parse(w.ConteudoTxt());
    EXPECT_TRUE(j.is_array() && j.size() == 1);
    return j[0];
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_Prescon>(*prov, xml); }
};

TEST_F(LayoutPc, NoteCasesWrittenWithEveryMember) {
  // A case is a change applied to a fresh base note plus the members worth checking after it. An
  // empty function leaves the base note as it is. Values are Json, so the text "0" and the number
  // 0 are different expectations.
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> nota;
    std::vector<std::pair<const char*, Json>> membros;
  };
  const Caso casos[] = {
      {"comum", {},
       {{"im", "123"}, {"NumeroNota", "1"}, {"DataEmissao", "2026-01-05"}, {"tipoDocTomador", "J"},
        {"documentoTomador", "11.444.777/0001-61"}, {"logradouroTomador", "Rua A"}, {"logradouroServico", ""},
        {"issRetido", "0"}, {"devidoNoLocal", "0"}, {"atividade", "1401"}, {"valor", 250.0}, {"aliquota", 2.5},
        {"PAISServico", 0}, {"deducaoMaterial", 0.0}, {"tipoEnquadramento", ""}, {"tipoIss", "F"}, {"hashMd5", ""},
        {"descricao", "Conserto \"rápido\" & <bom>"}}},
      {"pessoa fisica, sem data, item curto",
       [](TNFSe& n) {
         n.Tomador.IdentificacaoTomador.Tipo = tpPF;
         // A zero date means no date and comes out as empty text, not as the calendar day that
         // zero encodes.
         n.DataEmissao = 0;
         // The dot is dropped: "14.01" gives "1401" and "1.05" gives "105", with no fourth digit
         // added.
         n.Servico.ItemListaServico = "1.05";
       },
       {{"tipoDocTomador", "F"}, {"DataEmissao", ""}, {"atividade", "105"}}},
      {"exterior e item de um digito",
       [](TNFSe& n) {
         n.Tomador.IdentificacaoTomador.Tipo = tpPJforaPais;
         // Codes shorter than three digits are filled with zeros on the left, so "7" becomes
         // "007".
         n.Servico.ItemListaServico = "7";
       },
       {{"tipoDocTomador", "E"}, {"atividade", "007"}}},
      {"nao identificado", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.Tipo = tpPFNaoIdentificada; },
       {{"tipoDocTomador", "J"}}},
      {"retido pelo tomador de outro municipio",
       [](TNFSe& n) {
         n.Servico.Valores.IssRetido = stRetencao;
         // This case and the next differ only in who is responsible for the withholding. With the
         // taker in another municipality, the taker as responsible gives devidoNoLocal "0" and the
         // issuer gives "1".
         n.Servico.ResponsavelRetencao = rtTomador;
         n.Tomador.Endereco.CodigoMunicipio = "3550308";
       },
       {{"issRetido", "1"}, {"devidoNoLocal", "0"}}},
      {"retido pelo prestador",
       [](TNFSe& n) {
         n.Servico.Valores.IssRetido = stRetencao;
         n.Servico.ResponsavelRetencao = rtPrestador;
         n.Tomador.Endereco.CodigoMunicipio = "3550308";
       },
       {{"issRetido", "1"}, {"devidoNoLocal", "1"}}},
      {"deducao de materiais e simples",
       [](TNFSe& n) {
         n.DeducaoMateriais = snSim;
         n.OptanteSimplesNacional = snSim;
         // Makes three deductions: 1.00 of another type, then materials of 13.50 and 31.00. The
         // expected 13.5 shows that the first materials deduction is taken: neither the list's
         // first entry, nor the last, nor the sum of 44.50.
         for (double valor : {0.0, 12.5, 30.0}) {
           auto& d = n.Servico.Deducao.New();
           d.TipoDeducao = valor == 0 ? tdValor : tdMateriais;
           d.ValorDeduzir = Currency::FromDouble(valor + 1);
         }
       },
       {{"deducaoMaterial", 13.5}, {"tipoEnquadramento", "N"}}},
      {"sem deducao de materiais, MEI",
       [](TNFSe& n) {
         // The flag decides, not the list: with snNao the 5.00 materials deduction below is still
         // written as 0.0.
         n.DeducaoMateriais = snNao;
         n.OptanteMEISimei = snSim;
         n.Servico.Deducao.New().TipoDeducao = tdMateriais;
         n.Servico.Deducao[0].ValorDeduzir = Currency::FromInt(5);
       },
       {{"deducaoMaterial", 0.0}, {"tipoEnquadramento", "E"}}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    TNFSe n = NotaPc();
    if (k.nota) k.nota(n);
    const Json o = Escrever(n);
    // All 46 members are present in every case, so a value that does not apply is written empty or
    // zero, not left out. "im" coming first also shows that insertion order is kept; sorted keys
    // would put "DataEmissao" ahead of it.
    EXPECT_EQ(o.size(), 46u);
    EXPECT_EQ(o.begin().key(), "im");
    for (const auto& [nome, valor] : k.membros) EXPECT_EQ(o[nome], valor) << nome;
  }
}

TEST_F(LayoutPc, ReturnedNoteRead) {
  // The sample mixes number formats on purpose: a decimal comma in valorServico, decimal points
  // elsewhere and a percent sign after the rate.
  const TNFSe n = Ler(
      "<Nfe><NfeCabecario><numeroNota>7</numeroNota><dataEmissao>05/01/2026</dataEmissao><codigoAutenticacao>"
      "C7</codigoAutenticacao><notacancelada>1</notacancelada></NfeCabecario><DadosPrestador><razaoSocial>Oficina"
      "</razaoSocial><im>123</im><municipio>Ubatuba</municipio><logradouro>Rua da Obra</logradouro></DadosPrestador>"
      "<DadosTomador><razaoSocial>Ana</razaoSocial><email>a@example.test</email></DadosTomador><DetalhesServico>"
      "<codigo>1401</codigo><descricao>Um;dois</descricao><valorServico>200,00</valorServico><aliquota>2.5%"
      "</aliquota><inss>1.00</inss><ir>2.00</ir><issretido>1</issretido></DetalhesServico><Totais><valorLiquidoNota>"
      "197.00</valorLiquidoNota><deducaoMaterial>10.00</deducaoMaterial></Totais></Nfe>");
  EXPECT_EQ(n.Numero, "7");
  // The date is read day first, so 05/01/2026 is 5 January, at midnight. The same value also
  // serves as the competence.
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
  EXPECT_EQ(n.Competencia, n.DataEmissao);
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_EQ(n.Prestador.NomeFantasia, "Oficina");
  // The street in the issuer's block is stored as the construction site's address.
  EXPECT_EQ(n.ConstrucaoCivil.Endereco.Endereco, "Rua da Obra");
  EXPECT_EQ(n.Tomador.Contato.Email, "a@example.test");
  // A semicolon in the returned description stands for a line break and is turned into CR LF.
  EXPECT_EQ(n.Servico.Discriminacao, "Um\r\ndois");
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 2.5);
  // Sum of the federal withholdings present in the reply: inss 1.00 + ir 2.00 = 3.00.
  EXPECT_EQ(n.Servico.Valores.RetencoesFederais, Currency::FromInt(3));
  EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
  // The net total the service gives stands as the service value.
  EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromInt(197));
  // The materials total of 10.00 becomes one deduction entry of the materials type.
  ASSERT_EQ(n.Servico.Deducao.Count(), 1);
  EXPECT_EQ(n.Servico.Deducao[0].TipoDeducao, tdMateriais);

  // Reads over a note that already has data. With the taker's block as the only one in the
  // document, the name in the note stays as it was.
  TNFSe antes = NotaPc();
  TNFSeR_Prescon r(*prov, antes);
  r.Arquivo = "<Nfe><DadosTomador><razaoSocial>Outro</razaoSocial></DadosTomador></Nfe>";
  r.LerXml();
  EXPECT_EQ(antes.Tomador.RazaoSocial, "Ana & Filhos");
}

TEST(MensagensPrescon, CodesDescribed) {
  struct Caso {
    const char* texto;
    const char* descricao;
  };
  // Only the code before the hyphen counts, and letter case does not matter for "eRRo". NF and DT
  // codes carry the note number, so "NF15-..." puts 15 in the sentence. A code without a
  // description, such as S024, gives empty text.
  const Caso casos[] = {
      {"S003 - Campo ausente", "Campo DataEmissao não encontrado no arquivo JSON"},
      {"S023", "Campo issRetido não encontrado no arquivo JSON"},
      {"S025", "Campo observação não encontrado no arquivo JSON"},
      {"S035", "Campo valor não encontrado no arquivo JSON"},
      {"S037", "Campo deducaoMaterial não encontrado no arquivo JSON"},
      {"NF15-fora de sequencia",
       "Erro na sequência das Notas Fiscais onde 15 é o número da NF. Verificar com o responsável pela geração do "
       "arquivo JSON se a numeração das notas fiscais está de forma sequencial."},
      {"DT3-data", "Erro na sequência das Datas onde 3 é o número da NF. Verificar com o responsável pela geração do "
                   "arquivo JSON se data de emissão está de forma sequencial."},
      {"eRRo", "Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor."},
      {"S024", ""},
      {"X1-qualquer", ""},
  };
  for (const auto& k : casos) EXPECT_EQ(TNFSeProviderPrescon::TraduzirMensagem(k.texto), k.descricao) << k.texto;
}

// ---- The service ------------------------------------------------------------------------------------------

class PresconHttps : public proprio_teste::SuiteProprio {
 public:
  // Runs once for the whole suite. The folder has to be set before the service starts, because it
  // is passed to it. Of the three routes, the first takes the SOAP calls, the second returns the
  // note's XML and the third refuses notes with a scripted message.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-prescon");
    // The same login serves all three routes and must match the registration and password that
    // Preparar configures. The "<" in the password makes a missing escape in the request show up
    // as a failed login.
    const std::string login = "certificado=0\nusuario=123\nsenha=s3nh<4\n";
    servico.Iniciar(*pasta, 9132,
                    {{"municipio.ini",
                      "[/ws.ubatuba/Servidor.php]\nestilo=soap11\nprescon=ubatuba\n" + login +
                          "[/usuario/nNotaFiscal/notaXml/nota_fiscal_xml.php]\nestilo=rest\nprescon=ubatuba\n" +
                          login +
                          "[/rejeita/Servidor.php]\nestilo=soap11\nprescon=ubatuba\ndesfecho=rejeicao\n"
                          "mensagem=ATV-Atividade\n" + login}});
  }
  // Points a component at the local service: rota chooses the SOAP address, while the note query
  // and the link address are fixed. Without the last argument, the component has no configured
  // token.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota, const std::string& token = {}) {
    const std::string arq =
        Registro(proprio_teste::Secao(municipio, "Ubatuba", "SP", "Prescon") + "ProRecepcionar=" +
                 Base() + rota + "\r\nProConsultarNFSeRps=" + Base() +
                 "/usuario/nNotaFiscal/notaXml/nota_fiscal_xml.php\r\nProLinkURL=" + Base() +
                 "/usuario/nNotaFiscal/notaFiscalPdf.php?codigo=%CodVerif%&exibir=1\r\n");
    // These settings are per component, so a test can still change them after this call, as those
    // with a wrong password or another issuer do.
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "123";
      conf.Geral().Emitente.WSSenha = "s3nh<4";
      conf.Geral().Emitente.WSChaveAutoriz = token;
      conf.WebServices().Ambiente = dfeConversao::taProducao;
    });
  }
  // A token the local service issued, through the token call.
  std::string Token(int municipio) {
    // The component is discarded on return. Since an obtained token is kept in the component that
    // asked for it, the caller's own component knows this one only if it is configured there.
    TMotorNFSeX c;
    Preparar(c, municipio, "/ws.ubatuba/Servidor.php");
    c.GerarToken();
    const auto& t = c.WebService().GerarToken;
    EXPECT_TRUE(t.Sucesso) << Erros(t);
    EXPECT_EQ(t.Token.size(), 32u);
    return t.Token;
  }
};

TEST_F(PresconHttps, TokenNextNumberTwoNotesFetchedAndCancelled) {
  const std::string token = Token(9100281);
  TMotorNFSeX c;
  Preparar(c, 9100282, "/ws.ubatuba/Servidor.php", token);
  // For this provider the range query asks for the next free number, which comes back in
  // NumeroNota.
  c.ConsultarNFSePorFaixa("1", "1", 1);
  const auto& f = c.WebService().ConsultaNFSe;
  ASSERT_TRUE(f.Sucesso) << Erros(f);
  // Copied, because f refers to a result object that belongs to the component and later calls use
  // it again.
  const std::string primeiro = f.NumeroNota;
  ASSERT_FALSE(primeiro.empty());

  // The service expects consecutive numbers, so the second note takes the one after: "7" would
  // give "8". The check for empty text above keeps stoi from throwing on it.
  const std::string segundo = std::to_string(std::stoi(primeiro) + 1);
  c.NotasFiscais().New().NFSe() = NotaPc(primeiro);
  c.NotasFiscais().New().NFSe() = NotaPc(segundo);
  // A different taker lets the service's event log tell the two notes apart.
  c.NotasFiscais()[1].NFSe().Tomador.RazaoSocial = "Bia";
  c.Emitir("1", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  // For a call with two notes, the result carries the number and code of the first.
  EXPECT_EQ(e.NumeroNota, primeiro);
  EXPECT_EQ(e.CodigoVerificacao, "AB/" + primeiro + "?X");
  EXPECT_THAT(e.Link, HasSubstr("notaFiscalPdf.php?codigo=AB/" + primeiro));
  // The two notes in one parameter, each followed by the line break the service splits on.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("&quot;NomeTomador&quot;:&quot;Ana &amp; Filhos&quot;"));
  // hashMd5 is the last member and im the first, so this text is exactly the seam between the two
  // notes: one array closes, a line break follows and the next array opens.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("&quot;hashMd5&quot;:&quot;&quot;}]&#10;[{&quot;im&quot;"));
  // The last note ends with a line break as well, and the token is the final parameter of the
  // call.
  EXPECT_TRUE(e.ArquivoEnvio.ends_with("}]&#10;</strJsonInvoice><strToken xsi:type=\"xsd:string\">" + token +
                                       "</strToken></setInvoice>"));

  // The issued note by its verification code, whose "/" and "?" reach the service as they are.
  c.ConsultarNFSePorRps(primeiro, "", "", e.CodigoVerificacao);
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.NumeroNota, primeiro) << Erros(r);
  // The base note has no issuer name, so this one can only have come from the fetched XML.
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Prestador.RazaoSocial, "Oficina & Cia");
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().CodigoVerificacao, e.CodigoVerificacao);

  TInfCancelamento k;
  k.NumeroNFSe = primeiro;
  k.MotCancelamento = "Erro \"grave\" & <x>";
  ASSERT_NO_THROW(c.CancelarNFSe(k));
  ASSERT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);
  EXPECT_EQ(c.WebService().CancelaNFSe.RetCancelamento->MsgCanc, "Notas canceladas com sucesso");
  // Cancelling the same number again is refused, with exactly one error. k2 is the same result
  // object checked just above, now holding the second answer.
  c.CancelarNFSe(k);
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Codigo, "Erro");
  // The service logs the values after decoding them, so finding the plain quotes, ampersand and
  // brackets proves that they were escaped once and not twice.
  const auto eventos = servico.fake->servicoPrescon("ubatuba")->Eventos();
  for (const std::string& ev : {"nota " + primeiro + " Ana & Filhos", "nota " + segundo + " Bia",
                                "cancela " + primeiro + " Erro \"grave\" & <x>"})
    EXPECT_NE(std::find(eventos.begin(), eventos.end(), ev), eventos.end()) << ev;
}

TEST_F(PresconHttps, RefusalsAndChecksBeforeSending) {
  {  // a wrong password gets no token, and the answer is the service's code described
    TMotorNFSeX c;
    Preparar(c, 9100283, "/ws.ubatuba/Servidor.php");
    // Replaces the valid password that Preparar has just configured.
    c.Configuracoes().Geral().Emitente.WSSenha = "outra";
    c.GerarToken();
    const auto& t = c.WebService().GerarToken;
    EXPECT_FALSE(t.Sucesso);
    EXPECT_EQ(t.Token, "");
    ASSERT_EQ(t.Erros.Count(), 1) << Erros(t);
    // The service's reply is kept whole as the error code, and the description is the sentence
    // found for it.
    EXPECT_EQ(t.Erros[0].Codigo, "L001-Usuario ou senha invalidos");
    EXPECT_THAT(t.Erros[0].Descricao, HasSubstr("Usuário ou senha inválidos"));
  }
  // Obtained on the normal route; the refusing route below accepts it, as both name the same
  // service.
  const std::string token = Token(9100284);
  {  // a scripted rejection of the note
    TMotorNFSeX c;
    Preparar(c, 9100285, "/rejeita/Servidor.php", token);
    // The refusing route still answers the next number; only the note itself is turned down, with
    // the message from its settings as the error code.
    c.ConsultarNFSePorFaixa("1", "1", 1);
    ASSERT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
    c.NotasFiscais().New().NFSe() = NotaPc(c.WebService().ConsultaNFSe.NumeroNota);
    c.Emitir("1", meLoteSincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "ATV-Atividade");
    EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("não pertence a empresa"));
  }
  // Forgets the requests recorded so far, so that the final check can show that none of the
  // refusals below reached the service.
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, 9100286, "/ws.ubatuba/Servidor.php");
  // No token is configured either, yet X999 comes back alone: the note number is checked before
  // the token. With number 5 the same call goes on to X125, the missing token.
  c.NotasFiscais().New().NFSe() = NotaPc("0");
  c.Emitir("1", meLoteSincrono);
  ASSERT_EQ(c.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "X999");
  c.NotasFiscais()[0].NFSe().Numero = "5";
  c.Emitir("1", meLoteSincrono);
  ASSERT_EQ(c.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "X125");
  c.ConsultarNFSePorRps("5", "", "", "C");
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X125");
  // With a token in place, the query gets as far as its next check, X117 for the empty
  // verification code.
  c.Configuracoes().Geral().Emitente.WSChaveAutoriz = token;
  c.ConsultarNFSePorRps("5", "", "", "");
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X117");
  // The cancellation checks run in order: without a number X108, then with a number but no reason
  // X110.
  TInfCancelamento k;
  c.CancelarNFSe(k);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X108");
  k.NumeroNFSe = "5";
  c.CancelarNFSe(k);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
  // Asking for a token needs no earlier token, but does need the issuer's registration.
  c.Configuracoes().Geral().Emitente.InscMun.clear();
  c.GerarToken();
  EXPECT_EQ(c.WebService().GerarToken.Erros[0].Codigo, "X129");
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

TEST_F(PresconHttps, NoSavedFileHoldsTheTokenOrPassword) {
  const std::string token = Token(9100287);
  TMotorNFSeX c;
  Preparar(c, 9100288, "/ws.ubatuba/Servidor.php", token);
  const std::string salvos = SalvarTudo(c, "salvos");
  auto& conf = c.Configuracoes();
  // A token obtained here, not configured, is kept out of the files as well, the token reply's own included.
  c.GerarToken();
  const std::string obtido = c.WebService().GerarToken.Token;
  ASSERT_EQ(obtido.size(), 32u) << Erros(c.WebService().GerarToken);
  // The two tokens must differ, or the checks below could not tell which one was sent or saved.
  ASSERT_NE(obtido, token);
  c.ConsultarNFSePorFaixa("1", "1", 1);
  c.NotasFiscais().New().NFSe() = NotaPc(c.WebService().ConsultaNFSe.NumeroNota);
  c.Emitir("1", meLoteSincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  // The token obtained goes, not the one configured.
  EXPECT_THAT(c.WebService().Emite.ArquivoEnvio, HasSubstr(">" + obtido + "</strToken>"));
  EXPECT_THAT(c.WebService().Emite.ArquivoEnvio, Not(HasSubstr(token)));
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    EXPECT_THAT(texto, Not(HasSubstr(token))) << arquivo;
    EXPECT_THAT(texto, Not(HasSubstr(obtido))) << arquivo;
    // Searches only for the part before the "<", which is found whether that character was saved
    // as it is or escaped.
    EXPECT_THAT(texto, Not(HasSubstr("s3nh"))) << arquivo;
  }
  // Without this, a run that saved nothing would pass the loop above without checking anything.
  EXPECT_GT(arquivos.size(), 0u);

  // A refusal written where the token goes is a sentence, and its saved reply stays readable.
  const std::string recusa = *pasta + "/salvos-recusa";
  // Removes what an earlier run left, so that the refusal found below can only come from this one.
  std::filesystem::remove_all(recusa);
  conf.Arquivos().SetPathSalvar(recusa);
  conf.Geral().Emitente.WSSenha = "outra";
  c.GerarToken();
  ASSERT_FALSE(c.WebService().GerarToken.Sucesso);
  // The refusal leaves the token kept, and the next call still carries it.
  EXPECT_EQ(dynamic_cast<TNFSeXProvider&>(*c.Provider()).TokenAtual(), obtido);
  c.ConsultarNFSePorFaixa("1", "1", 1);
  EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, HasSubstr(">" + obtido + "</strToken>"));
  // One saved file with the refusal's full text is enough; hiding the token must not have blanked
  // the sentence that takes its place.
  bool legivel = false;
  for (const auto& [arquivo, texto] : proprio_teste::Salvos(recusa))
    legivel = legivel || texto.find("L001-Usuario ou senha invalidos") != std::string::npos;
  EXPECT_TRUE(legivel);

  // The municipality set again makes the provider afresh: the token obtained for it is still the one sent,
  // not the configured one.
  Preparar(c, 9100288, "/ws.ubatuba/Servidor.php", token);
  // The configured token is passed in again above, so this also shows which of the two wins. The
  // cast to a reference throws if the provider is of another kind, which fails the test.
  EXPECT_EQ(dynamic_cast<TNFSeXProvider&>(*c.Provider()).TokenAtual(), obtido);
  c.ConsultarNFSePorFaixa("1", "1", 1);
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, HasSubstr(">" + obtido + "</strToken>"));
}

// The token a call obtained belongs to its issuer: another company on the same component sends its own
// configured token, or none, and the first company gets its token back when it is current again.
TEST_F(PresconHttps, EachIssuerSendsOnlyItsOwnToken) {
  TMotorNFSeX c;
  Preparar(c, 9100390, "/ws.ubatuba/Servidor.php");
  c.GerarToken();
  const std::string obtido = c.WebService().GerarToken.Token;
  ASSERT_EQ(obtido.size(), 32u) << Erros(c.WebService().GerarToken);
  // A reference to the live settings: each change made through it applies to the next call on c.
  auto& e = c.Configuracoes().Geral().Emitente;
  // The obtained token is kept apart from the settings, which stay empty.
  EXPECT_EQ(e.WSChaveAutoriz, "");
  c.ConsultarNFSePorFaixa("1", "1", 1);
  ASSERT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, HasSubstr(">" + obtido + "</strToken>"));

  // Another registration means another issuer, for which neither a kept nor a configured token
  // exists, so both calls below stop at X125 before sending.
  e.InscMun = "456";
  servico.fake->esquece();
  c.ConsultarNFSePorFaixa("1", "1", 1);
  ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1) << Erros(c.WebService().ConsultaNFSe);
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X125");
  TInfCancelamento k;
  k.NumeroNFSe = "5";
  k.MotCancelamento = "Erro";
  c.CancelarNFSe(k);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X125");
  EXPECT_TRUE(servico.fake->pedidos().empty());
  e.WSChaveAutoriz = "outra-empresa-0123456789abcdefgh";
  c.ConsultarNFSePorFaixa("1", "1", 1);
  // Only the text sent is checked here, not the outcome, since the service never issued this
  // token.
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, HasSubstr(">outra-empresa-0123456789abcdefgh<"));
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, Not(HasSubstr(obtido)));

  // Back to the first company: its kept token goes over the configured one.
  e.InscMun = "123";
  c.ConsultarNFSePorFaixa("1", "1", 1);
  EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, HasSubstr(">" + obtido + "</strToken>"));

  // Another component has its own tokens: the first one's is never its.
  TMotorNFSeX d;
  // No token is configured for d and it never asks for one, so its query is refused before sending
  // even though c still holds a valid token for the same registration.
  Preparar(d, 9100391, "/ws.ubatuba/Servidor.php");
  d.ConsultarNFSePorFaixa("1", "1", 1);
  ASSERT_EQ(d.WebService().ConsultaNFSe.Erros.Count(), 1) << Erros(d.WebService().ConsultaNFSe);
  EXPECT_EQ(d.WebService().ConsultaNFSe.Erros[0].Codigo, "X125");
}

}  // namespace prescon_teste
