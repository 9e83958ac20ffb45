#include "bankslips/ws/BoletoWSClass.h"

#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/RetornoWS.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWS.h"
#include "bankslips/ws/OAuth.h"

namespace qv::boleto {

namespace {

std::string Mensagem(const std::string& classe, const std::string& operacao) {
  return classe + "Método " + operacao + " não Implementado ";
}

}  // namespace

TBoletoWSClass::TBoletoWSClass(TBoletoWS& ABoletoWS)
    : FBoleto(&ABoletoWS.Boleto()), FBoletoWS(ABoletoWS), FOAuth(std::make_unique<TOAuth>(FHTTPSend, *FBoleto)) {}

TBoletoWSClass::~TBoletoWSClass() = default;

std::string TBoletoWSClass::GerarRemessa() { NaoImplementado("Gerar Remessa"); }
bool TBoletoWSClass::Enviar() { NaoImplementado("Enviar"); }

void TBoletoWSClass::NaoImplementado(const std::string& operacao) const {
  throw EBoletoWSException(Mensagem(ClassName(), operacao));
}

void TBoletoWSClass::OperacaoNaoImplementada() const {
  throw EBoletoWSException(ClassName() + "Operação " + OperacaoToStr(FBoleto->Configuracoes().WebService.Operacao) +
                               " não Implementado para este Banco");
}

std::string TBoletoWSClass::Endereco(const std::string& proprio) const {
  std::string servidor = FBoleto->Configuracoes().WebService.URLServidor;
  if (servidor.empty()) return proprio;
  while (!servidor.empty() && servidor.back() == '/') servidor.pop_back();
  const auto esquema = proprio.find("://");
  const auto caminho = esquema == std::string::npos ? std::string::npos : proprio.find('/', esquema + 3);
  return servidor + (caminho == std::string::npos ? std::string() : proprio.substr(caminho));
}

bool TRetornoEnvioClass::LerListaRetorno() { NaoImplementado("LerListaRetorno"); }
bool TRetornoEnvioClass::LerRetorno(TBoletoRetornoWS&) { NaoImplementado("LerRetorno"); }
bool TRetornoEnvioClass::RetornoEnvio(int) { NaoImplementado("Retorno Envio"); }

void TRetornoEnvioClass::NaoImplementado(const std::string& operacao) const {
  throw EBoletoWSException(Mensagem(ClassName(), operacao));
}

void TRetornoEnvioClass::RegistrarEnvio(TBoletoRetornoWS& r) const {
  r.HTTPResultCode = HTTPResultCode;
  r.JSONEnvio = FEnvWS;
  r.Header.Operacao = FMotorBoleto.Configuracoes().WebService.Operacao;
}

std::string CodificarFormulario(std::string_view valor) {
  static const char* kHex = "0123456789ABCDEF";
  std::string r;
  for (const char ch : valor) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~')
      r += ch;
    else if (c == ' ')
      r += '+';
    else
      r += {'%', kHex[c >> 4], kHex[c & 15]};
  }
  return r;
}

}  // namespace qv::boleto
