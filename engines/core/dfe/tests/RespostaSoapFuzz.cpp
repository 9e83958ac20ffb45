// Fuzz target of the SOAP envelope every authority answer comes in, read as each call reads it: the result
// element found among the row's candidates (prefixed or not), the empty-answer check, the content decoded
// once, and a protocol found in it attached to the call's document. Structure-aware, since the envelope wraps
// the answer; the first byte picks the form of the rest:
//   0: the whole body of the HTTP answer, as the authority sent it;
//   1: the content of the result element, wrapped by the harness into a SOAP 1.2 envelope;
//   2: the same content sent escaped as text (as some authorities do), wrapped likewise.
// Refusing an answer is the reader's right (its exception); crashing, overflowing, reading out of bounds or
// leaking is not.
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/dfe/tests/ChamadaDeTeste.h"
#include "engines/core/dfe/tests/KindDeTeste.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace dfe;

class Chamada : public DfeWebService {
 public:
  Chamada(chamada::Dono& d, DfeChamada c)
      : DfeWebService(d, kindteste::TesteKind, DfeServicoDe(chamada::kServicosTeste, c)), dono_(d) {}
  std::string ClassName() const override { return "Chamada"; }

 protected:
  double VersaoLayout() override { return 1.00; }
  void DefinirURL() override { URL = "https://127.0.0.1:9/tste"; }
  void DefinirServicoEAction() override {
    Servico = "urn:quorvane:teste/wsdl/TSTeStatusServico";
    SoapAction = Servico + "/tsteStatusServico";
  }
  void DefinirDadosMsg() override { DadosMsg = "<consStatServTSTe versao=\"1.00\"><tpAmb>2</tpAmb></consStatServTSTe>"; }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>1.00</versaoDados>"; }
  // What a call's own reader does next: the protocol's fields out of the decoded content.
  bool TratarResposta() override {
    const std::string lido = LerRetorno();
    const std::string prot = ExtrairConteudo(lido, "protTSTe");
    if (prot.empty()) return true;
    const int cStat = qv::text::LeDigitos<int>(qv::text::Apara(ExtrairConteudo(prot, "cStat"))).value_or(0);
    if (DocumentoPorChave(ExtrairConteudo(prot, "chTSTe")))
      AnexarProtocolo(dono_.doc, ExtrairConteudo(prot, "digVal"), cStat, "<protTSTe>" + prot + "</protTSTe>");
    return true;
  }

 private:
  chamada::Dono& dono_;
};

std::string Envelope(const std::string& conteudo) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
         "<soap:Body><tsteStatusServicoResponse xmlns=\"urn:quorvane:teste/wsdl/TSTeStatusServico\">"
         "<tsteStatusServicoResult>" + conteudo + "</tsteStatusServicoResult></tsteStatusServicoResponse></soap:Body>"
         "</soap:Envelope>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  const std::string resto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  const int forma = dados[0] % 3;
  const std::string resposta = forma == 0 ? resto : Envelope(forma == 1 ? resto : dfeAuxiliar::EscaparXML(resto));
  for (const DfeChamada qual : {DfeChamada::StatusServico, DfeChamada::Recepcao}) {
    chamada::Dono d;
    d.comp.Configuracoes().Geral().Salvar = false;
    d.comp.Configuracoes().WebServices().Salvar = false;
    d.comp.Configuracoes().Arquivos().Salvar = false;
    d.comp.Configuracoes().WebServices().SetUF("SP");
    d.comp.OnTransmit = [&resposta](const std::string&, const std::string&, const std::string&, const std::string&,
                                    std::string& r, int& http, int&) {
      r = resposta;
      http = 200;
    };
    Chamada c(d, qual);
    c.VersaoServico = "1.00";
    qvfuzz::Tenta([&] { c.Executar(); });
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
