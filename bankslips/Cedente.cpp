#include "bankslips/Cedente.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "platform/text/Documentos.h"

namespace qv::boleto {

namespace {

// A number zero-filled to the bank's size; text that is no number, or 0, stays as typed. A number longer than
// the size would name another agency or account, so it is refused rather than cut.
std::string NoTamanhoDoBanco(std::string_view valor, int tamanho, const char* campo) {
  const auto n = NumeroDoTexto(valor);
  if (!n || *n == 0) return std::string(valor);
  const std::string digitos = std::to_string(*n);
  if (static_cast<int>(digitos.size()) > tamanho)
    throw EBoletoException(std::string(campo) + " do cedente com mais de " + std::to_string(tamanho) +
                               " dígitos: " + digitos);
  return ZerosAEsquerda(digitos, tamanho);
}

}  // namespace

void TCedente::SetAgencia(std::string_view v) {
  if (v == fAgencia) return;
  fAgencia = NoTamanhoDoBanco(v, fMotorBoleto.Banco().TamanhoAgencia(), "Agência");
}

void TCedente::SetConta(std::string_view v) {
  if (v == fConta) return;
  fConta = NoTamanhoDoBanco(v, fMotorBoleto.Banco().TamanhoConta(), "Conta");
}

void TCedente::SetCNPJCPF(std::string_view v) {
  if (v == fCNPJCPF) return;
  // The characters without punctuation: an alphanumeric CNPJ keeps its letters.
  const std::string caracteres = qv::text::SemMascaraDocumento(v);
  if (caracteres.empty()) {
    fCNPJCPF.clear();
    return;
  }
  const auto ultimos = [&](std::size_t n) {
    return caracteres.size() > n ? caracteres.substr(caracteres.size() - n) : ZerosAEsquerda(caracteres, int(n));
  };
  if (TipoInscricao == TPessoaBoleto::pJuridica && caracteres.size() != 11) {
    const std::string cnpj = ultimos(14);
    if (!qv::text::ValidarCNPJ(cnpj)) throw EBoletoException("CNPJ do cedente inválido: " + std::string(v));
    fCNPJCPF = qv::text::FormatarCNPJ(cnpj);
  } else {
    const std::string cpf = ultimos(11);
    if (!qv::text::ValidarCPF(cpf)) throw EBoletoException("CPF do cedente inválido: " + std::string(v));
    fCNPJCPF = qv::text::FormatarCPF(cpf);
  }
}

}  // namespace qv::boleto
