#pragma once
// The tax files the application server generates for the program, one table row per kind: the
// server's resource, the read time-out and repeat rule of the request, the folder and file name under
// the install root, and the notices. Here too are the path builder and the writing of an answer as
// the company's file; the requests themselves are ServicoArquivoFiscal.h, the worker thread
// ThreadArquivoFiscal.h.

#include <filesystem>
#include <string>
#include <string_view>

namespace qv::data {
class Date;
}

namespace qv::arquivosfiscais {

enum class TTipoArquivoFiscal { Sintegra, SpedFiscal, SpedContribuicoes, FechamentoMensal };

struct TDescricaoArquivoFiscal {
  const char* recurso;        // the server's resource
  long tempoLimiteMs;         // read time-out of the request
  bool repete;                // once more on the direct address after no answer or 502-504
  const char* pasta;          // under the install root's Arquivos folder
  const char* prefixo;        // of the file name, before the company's name
  const char* nomePergunta;   // in "Já existe um ... sendo gerado."
  const char* avisoInicio;    // shown by the window once the thread runs
  const char* avisoSucesso;   // with the file's path
  const char* avisoFalha;
};

const TDescricaoArquivoFiscal& Descricao(TTipoArquivoFiscal tipo);

// The question asked when a generation of the kind is already running.
std::string PerguntaOutraGeracao(TTipoArquivoFiscal tipo);

// Month names of the windows and the file names ("Janeiro" .. "Dezembro"); in file names without
// accents and in capitals ("MARCO").
const char* NomeMes(int mes);
std::string NomeMesArquivo(int mes);
// The legal name as a piece of a file name: special characters replaced, blanks as "_", and what a
// file system refuses or a folder separator as "_", so the file stays in its folder.
std::string NomeEmpresaArquivo(std::string_view razao);

// Arquivos/<folder>/<CNPJ digits>/<prefix><name>_<MONTH>_<year>.txt (the package: .zip).
std::filesystem::path CaminhoArquivoFiscal(TTipoArquivoFiscal tipo, std::string_view cnpj, std::string_view razao,
                                           int mes, std::string_view ano);
// The package of a date range: Arquivos/ArquivoXML/<CNPJ>/<name>_dd-mm-yyyy_dd-mm-yyyy.zip.
std::filesystem::path CaminhoPacotePeriodo(std::string_view cnpj, std::string_view razao, const qv::data::Date& inicio,
                                           const qv::data::Date& fim);

// The file's text from the answer's: one final line break (CR LF or LF) taken off, then CR LF, so
// the last line ends with exactly one CR LF whatever the answer ended with.
std::string TextoArquivo(std::string_view corpo);
// Why an answer of the kind is not its file ("" when it is): the shape of its first and last lines
// (Sintegra: type "10" first and every line 126 characters; EFD: "|0000|" first, "|9999|" last), and
// characters outside those Windows-1252 and ISO-8859-1 share, which the file's readers would take
// for others.
std::string RecusaResposta(TTipoArquivoFiscal tipo, std::string_view corpo);
// What the user reads after a kind's failure notice: the server's reason where its answer gives one
// (the "erro" of its JSON: a 422 names what the file lacks or which number fails its digits), that it
// did not answer when nothing came, else nothing.
std::string MotivoDaFalha(std::string_view corpo);
// The notices of a finished generation, each with the kind its icon shows: the success names the
// file written; the failure adds its reason.
std::string AvisoSucesso(TTipoArquivoFiscal tipo, std::string_view caminho);
std::string AvisoFalha(TTipoArquivoFiscal tipo, std::string_view motivo);
// Writes the answer as the file at `caminho` (in Windows-1252, beside it first and then renamed over
// it, so an earlier file stays whole until the new one is complete). Raises
// qv::text::ErroGravacao when it cannot be written.
void GravaArquivoFiscal(const std::filesystem::path& caminho, std::string_view corpo);

}  // namespace qv::arquivosfiscais
