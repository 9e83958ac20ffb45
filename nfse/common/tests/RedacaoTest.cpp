/*
 * Checks how credentials are blanked in stored copies of messages (Redigir) and how query values
 * are masked in URLs shown in messages (UrlSemChaves). Redigir empties the value and keeps the
 * text around it, while UrlSemChaves puts "***" in its place.
 */
#include "nfse/common/Redacao.h"

#include <gtest/gtest.h>

#include <string>

namespace nfse_redacao_test {

using nfse::common::Redigir;
using nfse::common::UrlSemChaves;

TEST(Redigir, BrancaCadaCredencialDaCopiaGuardada) {
  // The first secret holds a quote, "<", "&" and a backslash, so it must also be found in its XML
  // and JSON escaped forms. Values such as "outra", "x1" and "pw" are not in this list: they go
  // because of the field, header or form part that carries them.
  const std::vector<std::string> segredos = {"s3nh@\"<&\\x", "chave-acesso-123", "abc"};
  struct Caso {
    const char* entrada;
    const char* esperado;
  } casos[] = {
      {"<a>chave-acesso-123</a>", "<a></a>"},
      {"<p>s3nh@&quot;&lt;&amp;\\x</p>", "<p></p>"},
      {R"({"xml": "<a/>", "usuario": "joao", "senha": "s3nh@\"<&\\x"})",
       R"({"xml": "<a/>", "usuario": "joao", "senha": ""})"},
      {R"({"Token" : "eyJ\"x"})", R"({"Token" : ""})"},
      {"<wsse:Password Type=\"t\">outra</wsse:Password><wsse:Username>u</wsse:Username>",
       "<wsse:Password Type=\"t\"></wsse:Password><wsse:Username>u</wsse:Username>"},
      {"&lt;Senha&gt;x1&lt;/Senha&gt;", "&lt;Senha&gt;&lt;/Senha&gt;"},
      // A secret of under four characters goes where it stands whole, not inside longer words or numbers.
      {"<senha/><b>abc</b><c>abcd</c><d x=\"abc\">Xabc 1abc</d>", "<senha/><b></b><c>abcd</c><d x=\"\">Xabc 1abc</d>"},
      {"POST /a\r\nAuthorization: Bearer xyz\r\nX: 1\r\n", "POST /a\r\nAuthorization:\r\nX: 1\r\n"},
      {"--B\r\nContent-Disposition: form-data; name=\"login\"\r\n\r\nusr\r\n--B\r\n"
       "Content-Disposition: form-data; name=\"senha\"\r\n\r\npw\r\n--B--\r\n",
       "--B\r\nContent-Disposition: form-data; name=\"login\"\r\n\r\n\r\n--B\r\n"
       "Content-Disposition: form-data; name=\"senha\"\r\n\r\n\r\n--B--\r\n"},
      {"URL: https://h:8443/ws?chave=K1&flag&cnpj=1 fim", "URL: https://h:8443/ws?chave=&flag&cnpj= fim"},
  };
  for (const auto& c : casos) EXPECT_EQ(Redigir(c.entrada, segredos), c.esperado) << c.entrada;
}

TEST(Redigir, UrlDeMensagemMostraAsConsultasComoAsteriscos) {
  EXPECT_EQ(UrlSemChaves("https://127.0.0.1:1/ws?chave=K1&x=2"), "https://127.0.0.1:1/ws?chave=***&x=***");
  EXPECT_EQ(UrlSemChaves("https://127.0.0.1:1/ws"), "https://127.0.0.1:1/ws");
  // The URL may stand inside a longer message; masking stops at the line break, so "fim" survives.
  EXPECT_EQ(UrlSemChaves("Erro\r\nURL: https://h/a?k=v\r\nfim"), "Erro\r\nURL: https://h/a?k=***\r\nfim");
}

}  // namespace nfse_redacao_test
