#pragma once
// Supplier NF-e files made in the test: a document of the fixture issuer, signed with the test
// certificate by the engine and wrapped with its authorisation protocol, as a supplier sends it.

#include <functional>
#include <string>

#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "platform/text/Texto.h"

namespace qv::compras::teste {

struct OpcoesNotaFornecedor {
  std::string destinatario = "44555666000172";
  int itens = 1;
  bool protocolo = true;
  int cStat = 100;
  std::function<void(::nfe::TNFe&)> ajusta;
  // The issuer's own certificate, for a note of an issuer other than the fixture's.
  const ssltest::Certificado* certificado = nullptr;
};

// The nfeProc text; `chave` receives the access key.
inline std::string NotaFornecedor(const OpcoesNotaFornecedor& o, std::string* chave = nullptr) {
  ::nfe::TMotorNFe c;
  ::nfe::teste::ConfigurarComponente(c);
  if (o.certificado) {
    c.Configuracoes().Certificados().SetDadosPFX(o.certificado->pfx);
    c.Configuracoes().Certificados().SetSenha(o.certificado->senha);
  }
  auto& nota = ::nfe::teste::NovaNota(c, 55, o.itens);
  auto& n = nota.NFe();
  n.Dest.CNPJCPF = o.destinatario;
  n.Dest.IE = "ISENTO";
  n.Dest.indIEDest = ::nfe::TpcnindIEDest::inIsento;
  n.Dest.xNome = "EMPRESA COMPRADORA LTDA";
  if (o.ajusta) o.ajusta(n);
  nota.Assinar();
  std::string assinada = nota.XMLAssinado();
  if (const auto p = assinada.find("?>"); assinada.rfind("<?xml", 0) == 0 && p != std::string::npos)
    assinada.erase(0, p + 2);
  const std::string k = qv::text::SoDigitos(n.infNFe.ID);
  if (chave) *chave = k;
  std::string prot;
  if (o.protocolo)
    prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + k +
           "</chNFe><dhRecbto>2024-05-17T10:31:01-03:00</dhRecbto><nProt>135240000000123</nProt><digVal>AAAA"
           "</digVal><cStat>" + std::to_string(o.cStat) + "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
           "</infProt></protNFe>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinada + prot + "</nfeProc>";
}

}  // namespace qv::compras::teste
