#pragma once
// What the national tests share: a DPS of a provider in São Paulo to a Brazilian company, the component
// with the national provider (its request and reply steps reachable), and the three outside checks of a
// document: xmllint against the written schema, xmlsec1 on its signature, and the Base64 gzip of a body.
#include "engines/core/DFeException.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/nacional/NFSeProviderPadraoNacional.h"
#include "platform/data/Base64.h"
#include "platform/http/Descompactar.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace nacional_teste {

using namespace nfse::provider;
using qv::data::Currency;

inline const std::string kEsquemas = std::string(QV_NACIONAL_DATA) + "/esquemas/";

// An amount or rate as the layout writes it ("950.00").
inline Currency C(const char* t) { return *Currency::Parse(t); }

inline TNFSe NotaNacional() {
  TNFSe n;
  n.IdentificacaoRps.Numero = "42";
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Competencia = dfe::EncodeDate(2026, 1, 5);
  n.verAplic = "Quorvane 1.0";
  auto& p = n.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  p.RazaoSocial = "Prestadora Ltda";
  p.Endereco.CodigoMunicipio = "3550308";
  p.Endereco.UF = "SP";
  p.Endereco.CEP = "01001000";
  p.Endereco.Endereco = "Praça da Sé";
  p.Endereco.Numero = "1";
  p.Endereco.Bairro = "Sé";
  auto& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Cliente Ltda";
  t.Endereco.CodigoMunicipio = "3304557";
  t.Endereco.CEP = "20010000";
  t.Endereco.Endereco = "Rua Primeiro de Março";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  auto& s = n.Servico;
  s.ItemListaServico = "010101";
  s.Discriminacao = "Desenvolvimento de sistemas";
  s.CodigoMunicipio = "3550308";
  s.Valores.ValorServicos = Currency::FromInt(1000);
  s.Valores.tribMun.pAliq = 5;
  return n;
}

// The national platform's rates the tests' service takes (the format of data/aliquotas-ibscbs.csv): 2026's
// test rates and 2027's (the IBS of the state and of the municipality at 0.05 % each, LC 214/2025, art. 344;
// the CBS at 8.8 %, the development installation's, of no act).
inline const char* const kAliquotasDeTeste =
    "tributo;uf;municipio;inicio;fim;aliquota;ato\n"
    "CBS;;;2026-01-01;2026-12-31;0.9000;LC 214/2025, art. 346\n"
    "IBSUF;;;2026-01-01;2026-12-31;0.1000;LC 214/2025, art. 343\n"
    "IBSMUN;;;2026-01-01;2026-12-31;0.0000;LC 214/2025, art. 343\n"
    "IBSUF;;;2027-01-01;2028-12-31;0.0500;LC 214/2025, art. 344\n"
    "IBSMUN;;;2027-01-01;2028-12-31;0.0500;LC 214/2025, art. 344\n"
    "CBS;;;2027-01-01;2027-12-31;8.8000;desenvolvimento\n";

// The note with the reform's group its service owes since 2026: systems development (01.01, NBS 1.1502.10.00),
// supplied where the taker has its domicile (100301), taxed in full (000 / 000001).
inline TNFSe ComGrupoIbsCbs(TNFSe n) {
  n.Servico.CodigoNBS = "115021000";
  n.IBSCBS.cIndOp = "100301";
  n.IBSCBS.CST = "000";
  n.IBSCBS.cClassTrib = "000001";
  return n;
}

class ProvedorNacional : public TNFSeProviderPadraoNacional {
 public:
  using TNFSeProviderPadraoNacional::TNFSeProviderPadraoNacional;
#define QV_USA(S, R)                                       \
  using TNFSeProviderPadraoNacional::MontarPedido##S;  \
  using TNFSeProviderPadraoNacional::LerResposta##S;
  QV_NFSE_GRUPOS(QV_USA)
#undef QV_USA
  using TNFSeProviderPadraoNacional::LerRespostaConsultaNFSePorChave;
  using TNFSeProviderPadraoNacional::MontarPedidoConsultaNFSePorChave;
  using TNFSeProviderPadraoNacional::NovoClienteWebService;
};

class ComponenteNacional : public TMotorNFSeX {
 public:
  std::shared_ptr<ProvedorNacional> provedor;

 protected:
  INFSeXProviderRef CriarProvider() override {
    provedor = TNFSeXProvider::Criar<ProvedorNacional>(this);
    return provedor;
  }
};

// The test certificate signing through libxml2, nothing saved, the schemas of the tests.
inline void PrepararAssinatura(TMotorNFSeX& c) {
  const auto& cert = ssltest::Padrao();
  auto& conf = c.Configuracoes();
  conf.Arquivos().Salvar = false;
  conf.Geral().Salvar = false;
  conf.WebServices().Salvar = false;
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  conf.Geral().MontarPathSchema = false;
  conf.Arquivos().SetPathSchemas(kEsquemas);
}

inline bool TemFerramenta(const char* nome) {
  return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0;
}

// "OK" or the tool's complaint.
inline std::string Ferramenta(const std::string& comando, const std::string& xml, const std::string& nome) {
  const std::string arq = ssltest::PastaTemp() + "/" + nome;
  ssltest::GravarArquivo(arq, xml);
  const std::string saida = arq + ".saida";
  const int r = std::system((comando + " " + arq + " >" + saida + " 2>&1").c_str());
  if (r == 0) return "OK";
  std::string texto;
  if (FILE* f = std::fopen(saida.c_str(), "rb")) {
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) texto.append(b, n);
    std::fclose(f);
  }
  return texto.empty() ? "FALHOU" : texto;
}

inline std::string Xmllint(const std::string& xml, const std::string& esquema, const std::string& nome) {
  return Ferramenta("xmllint --noout --schema " + kEsquemas + esquema, xml, nome);
}

inline std::string Xmlsec(const std::string& xml, const std::string& elemento, const std::string& nome) {
  return Ferramenta("xmlsec1 --verify --id-attr:Id " + elemento + " --insecure", xml, nome);
}

// The document one member of a JSON body carries.
inline std::string Inflado(const std::string& corpo, const char* membro) {
  const auto j = nlohmann::json::parse(corpo);
  const auto bin = qv::data::base64::Decode(j.at(membro).get<std::string>());
  return bin ? qv::platform::DescompactarGZip(*bin, 1u << 24) : std::string();
}

// A document as the national service sends it inside a member: gzip, then Base64.
inline std::string GzipB64(const std::string& texto) { return qv::data::base64::Encode(dfe::CompactarGZip(texto)); }

}  // namespace nacional_teste
