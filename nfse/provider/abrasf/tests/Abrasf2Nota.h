#pragma once
// The note both ABRASF v2 test files start from: an RPS with a service, a provider and a taker with CNPJ and
// address, issued in São José do Alegre; and the writer run the way the provider runs it.
#include "nfse/provider/abrasf/NFSeW_ABRASFv2.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace abrasf2_teste {

using namespace nfse::provider;
using qv::data::Currency;

inline TNFSe NotaBase() {
  TNFSe n;
  n.IdentificacaoRps.Numero = "15";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Competencia = dfe::EncodeDate(2026, 1, 5);
  auto& s = n.Servico;
  s.Valores.ValorServicos = Currency::FromInt(1000);
  s.Valores.ValorIss = Currency::FromInt(50);
  s.Valores.Aliquota = 5;
  s.Valores.IssRetido = stNormal;
  s.ResponsavelRetencao = rtPrestador;
  s.ItemListaServico = "105";
  s.Discriminacao = "Linha 1;Linha 2";
  s.CodigoMunicipio = "3163201";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.RazaoSocial = "Cliente Ltda";
  n.Tomador.Endereco.Endereco = "Rua A";
  n.Tomador.Endereco.Numero = "10";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = "3163201";
  n.Tomador.Endereco.UF = "MG";
  n.Tomador.Endereco.CEP = "37000-000";
  return n;
}

// One returned note of a reply: NFS-e number, verification code "V" + number, and the RPS it came from.
inline std::string CompNfse(const char* numero, const char* rps) {
  return std::string("<CompNfse><Nfse><InfNfse><Numero>") + numero + "</Numero><CodigoVerificacao>V" + numero +
         "</CodigoVerificacao><DataEmissao>2026-01-05T10:31:00</DataEmissao><DeclaracaoPrestacaoServico>"
         "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>" +
         rps + "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
               "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
}

// The component with the test provider, its line break "|" and no namespace on the RPS.
struct Ambiente {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Ambiente() {
    prov = &comp.Selecionar();
    prov->ConfigGeral().QuebradeLinha = "|";
    prov->ConfigMsgDados().XmlRps.xmlns.clear();
  }
  struct Resultado {
    std::string xml;
    std::vector<std::string> alertas;
  };
  Resultado Escrever(TNFSe& n, TVersaoNFSe versao = ve202,
                     const std::function<void(TNFSeW_ABRASFv2&)>& ajuste = {}) {
    TNFSeW_ABRASFv2 w(*prov, n);
    w.VersaoNFSe = versao;
    if (ajuste) ajuste(w);
    w.GerarXml();
    std::string xml = w.Document().Xml();
    while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
    return {xml, w.ListaDeAlertas};
  }
};

// A request with each signature replaced by "[assinatura]", escaped or not: the test certificate is made at
// each run, so only the rest of a request can be held to a reviewed text.
inline std::string SemAssinaturas(std::string s) {
  for (const auto& [ini, fim] : {std::pair<std::string, std::string>{"&lt;Signature ", "&lt;/Signature&gt;"},
                                 {"<Signature ", "</Signature>"}})
    for (auto i = s.find(ini); i != std::string::npos; i = s.find(ini, i)) {
      const auto f = s.find(fim, i);
      if (f == std::string::npos) break;
      s.replace(i, f + fim.size() - i, "[assinatura]");
    }
  return s;
}

inline std::string Ler(const std::string& nome) {
  std::ifstream f(nome, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace abrasf2_teste
