/*
 * Decides whether a CT-e file may become the authorised XML of a record, and stores it when it
 * may. CapturaArquivo loads the file into the component's list, RecusaParaRegistro gathers the
 * issuer, model, series and number expected of the record, and RecusaCapturado compares them with
 * the parts of the access key once the signature and the protocol have been checked. A refusal
 * travels back as text, empty meaning accepted; CapturaArquivo turns it into an exception before
 * it touches the record.
 */
#include "fiscal/cte/envio/CapturaCTe.h"

#include <algorithm>
#include <string_view>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeException.h"
#include "engines/cte/CTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::cte {

namespace {

// The number the key holds at [inicio, inicio + tamanho); -1 when those are not all digits.
long long Trecho(std::string_view chave, std::size_t inicio, std::size_t tamanho) {
  // Leading zeros fall away, so a series held as 001 gives 1 and compares equal to the record's 1.
  // At most nine digits are asked for here, well within long long.
  long long n = 0;
  for (char ch : chave.substr(inicio, tamanho)) {
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n;
}

void Junta(std::string& recusas, const std::string& motivo) {
  if (!recusas.empty()) recusas += "\n";
  recusas += motivo;
}

}  // namespace

std::string RecusaCapturado(::cte::Conhecimento& documento, const DocumentoDoRegistro& registro,
                            std::initializer_list<int> aceitos) {
  // An altered file says nothing reliable about itself: nothing else is looked at.
  if (!documento.VerificarAssinatura())
    return "A assinatura digital do arquivo não confere: o XML foi alterado depois de assinado.";
  const auto& proc = documento.CTe().procCTe;
  const std::string chave = documento.NumID();
  // The engine's reader keeps only a protocol of the document's own key.
  if (proc.nProt.empty() || proc.cStat == 0)
    return "O arquivo não traz o protocolo da SEFAZ para a chave " + chave +
           " (é preciso o XML processado, com o protocolo do próprio CT-e).";
  std::string recusas;
  if (std::find(aceitos.begin(), aceitos.end(), proc.cStat) == aceitos.end())
    Junta(recusas, "O protocolo do arquivo não é de autorização: status " + std::to_string(proc.cStat) +
                       (proc.xMotivo.empty() ? "" : " - " + proc.xMotivo) + ".");
  // The slices below count on 44 characters. substr throws when the start lies beyond the end of
  // the key, so a wrong length ends the check with the reasons gathered so far.
  if (chave.size() != 44) {
    Junta(recusas, "A chave de acesso do arquivo é inválida: " + chave + ".");
    return recusas;
  }
  // The key lays out state (2), year and month (4), CNPJ (14), model (2), series (3) and number
  // (9), hence the starts 6, 20, 22 and 25.
  const std::string cnpj = chave.substr(6, 14);
  if (cnpj != registro.cnpjEmitente)
    Junta(recusas, "O arquivo é de outro emitente: CNPJ " + cnpj + ", o da empresa é " + registro.cnpjEmitente + ".");
  const struct {
    const char* nome;
    long long arquivo;
    int registro;
  } partes[] = {{"modelo", Trecho(chave, 20, 2), registro.modelo},
                {"série", Trecho(chave, 22, 3), registro.serie},
                {"número", Trecho(chave, 25, 9), registro.numero}};
  for (const auto& p : partes)
    if (p.arquivo != p.registro)
      Junta(recusas, std::string("O arquivo é de outro documento: ") + p.nome + " " + std::to_string(p.arquivo) +
                         " no arquivo, " + std::to_string(p.registro) + " no registro.");
  // The schema check comes last and only for a file that matched, so its error never mixes with
  // the mismatches above.
  if (!recusas.empty()) return recusas;
  // The file takes the record's place as authorised only as its layout's schema (of the version its
  // protocol names) accepts it, as a file the program itself receives from the authority.
  try {
    documento.ConfereProcessado();
  } catch (const EDFeException& e) {
    return e.what();
  }
  return recusas;
}

std::string RecusaParaRegistro(const qv::core::TClasseBase& registro, ::cte::Conhecimento& documento,
                               std::initializer_list<int> aceitos) {
  qv::core::TClasseBase empresa("TEmpresa");
  const auto codigoEmpresa = std::to_string(qv::core::EmpresaLogada());
  // The company's row, else what the login brought of it.
  std::string cnpj;
  if (empresa.Read(codigoEmpresa)) cnpj = empresa.GetCampo("CNPJ").AsString();
  else if (auto* dao = qv::core::TDAOConexao::Instancia()) cnpj = dao->CampoEmpresa("CNPJ");
  // An issuer that cannot be read must stop the capture: compared as empty text, it would make the
  // file look like another company's.
  if (qv::text::SoDigitos(cnpj).empty())
    throw qv::core::AppError("O arquivo não pode ser capturado para este documento.",
                             "A empresa " + codigoEmpresa + " não foi encontrada.");
  const auto inteiro = [&](const char* campo) {
    const std::string d = qv::text::SoDigitos(registro.GetCampo(campo).AsString());
    // Nine digits at most fit an int, as 999999999 is below 2147483647. An empty field counts as
    // 0.
    return d.empty() ? 0 : qv::text::LeInteiro<int>(d.substr(0, 9)).value_or(0);
  };
  const DocumentoDoRegistro esperado{qv::text::SoDigitos(cnpj), inteiro("MODELO"),
                                     inteiro("SERIE"), inteiro("NUMERO")};
  return RecusaCapturado(documento, esperado, aceitos);
}

void CapturaArquivo(qv::core::TClasseBase& registro, ::cte::TMotorCTe& componente, const std::string& arquivo) {
  constexpr const char* kRecusa = "O arquivo não pode ser capturado para este documento.";
  auto& lista = componente.Conhecimentos();
  lista.Clear();
  // A file with several documents is refused too, since nothing would tell which one the record
  // stands for.
  if (!lista.LoadFromFile(arquivo) || lista.Count() != 1)
    throw qv::core::AppError(kRecusa, "O arquivo " + arquivo + " não traz um único CT-e.");
  ::cte::Conhecimento& documento = lista[0];
  const std::string recusa = RecusaParaRegistro(registro, documento, {100, 150});
  if (!recusa.empty()) throw qv::core::AppError(kRecusa, recusa);
  registro.SetCampo("STATUS", "A");
  registro.SetCampo("XML", documento.XMLOriginal());
  registro.Atualiza();
}

}  // namespace qv::cte
