#pragma once
// The joining of a head office's and one branch's EFD-Contribuições files of one company and one
// month into one filing. The reader routes each register of a file into a record table, a group of
// document lines per establishment or nothing, and puts "AA" (head office) or "BB" (branch) in
// front of every participant and item code so that the two files' codes cannot meet; the block M
// merge sums the settlement of both files and may recompute it; the writer puts the result on the
// EFD floor (closing counts and block 9 rebuilt) and saves it whole under the company's folder.
//
// A run refuses, with a message and no file, what would give a filing other than the two files
// hold: two files that are one, or of two companies or two months; a register of block 0 whose
// key holds other values in the other file; codes made equal by their prefix; receipts without
// their group; retentions above the contribution due. What the files hold that the unified file
// cannot carry is counted and put to the user before anything is written.
//
// Texts inside are UTF-8; files are read as Windows-1252 unless a byte-order mark says otherwise and
// written in Windows-1252 with CR LF.

#include "platform/data/Currency.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::taxfiles::unifier {

// A run stopped: the text says why, in the user's words.
class EUnificacao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record: the register's fields in layout order, REG first.
using TRegistro = std::vector<std::string>;

// One register's in-memory table: its records in the order they were added, each column cut to its
// width in characters.
class TTabelaRegistro {
 public:
  explicit TTabelaRegistro(std::string reg = {});
  const std::string& Reg() const { return reg_; }
  // The column's position (0 for REG); raises when the register has no such column.
  std::size_t Coluna(std::string_view nome) const;
  std::size_t Colunas() const;
  // Fields 1, 2, 3 ... of the line into the columns in order: missing fields empty, extra ones dropped.
  void GravaRegistro(std::string_view linha);
  // `pai`: the key of the credit a detail record belongs to (M105 under its M100, M505 under its M500).
  void Acrescenta(TRegistro registro, std::string pai = {});
  const std::string& Pai(std::size_t registro) const { return pais_[registro]; }
  void Remove(std::size_t registro);
  std::vector<TRegistro>& Registros() { return registros_; }
  const std::vector<TRegistro>& Registros() const { return registros_; }
  // The record the last step left current (the last one appended or summed); -1 when none.
  long Atual() const { return atual_; }
  void DefineAtual(long indice) { atual_ = indice; }
  std::string& Valor(std::size_t registro, std::string_view coluna);
  const std::string& Valor(std::size_t registro, std::string_view coluna) const;
  void Limpa();

 private:
  std::string reg_;
  std::vector<TRegistro> registros_;
  std::vector<std::string> pais_;
  std::string pai_;
  long atual_ = -1;
};

// The lines of a file's bytes: Windows-1252 unless a UTF-8 or UTF-16 byte-order mark begins them;
// broken at CR LF, LF or CR, a break at the end adding no empty line.
std::vector<std::string> LinhasDoArquivo(std::string_view bytes);

// The line with field `n` replaced by `prefixo` + its old value cut to 60 characters.
std::string PrefixaCampo(std::string_view linha, std::string_view prefixo, int n);

// The number form of the file's amounts: decimal comma, no thousands separator. Reading is lenient
// (anything else counts as 0); writing gives the shortest form ("300,5", "0", "1250").
data::Currency LeValor(std::string_view campo);
std::string EscreveValor(data::Currency valor);
// A decimal-comma number (optional sign, digits, at most one comma); none for anything else.
std::optional<data::Currency> LeNumero(std::string_view campo);

// Groups of whole lines by a text key, kept in ascending key order.
using TGrupos = std::map<std::string, std::vector<std::string>>;
void AdicionaLinhaPorChave(TGrupos& grupos, const std::string& chave, std::string linha);
// Appends each source group's lines to the target's group of the same key; a key the target lacks
// stops the run.
void JuntaGrupos(const TGrupos& origem, TGrupos& destino);
// The lines of every group, groups in key order.
void DescarregaGrupos(std::vector<std::string>& lista, const TGrupos& grupos);

struct TOpcoesUnificacao {
  bool retificado = false;
  bool gerarApuracaoBlocoM = true;
  // The receipt of the filing a rectifying file replaces, when the head office's file has none.
  std::string reciboAnterior;
};

class TUnificadorSpedContribuicoes {
 public:
  TUnificadorSpedContribuicoes();

  // ---- reading ----
  // One file's lines in order; `origem` 'M' for the head office, 'F' for the branch.
  void LeArquivoSped(const std::vector<std::string>& linhas, char origem);
  // After both files: the carrier's documents issued and the D500 joined to each establishment's D100.
  void JuntaGruposD();

  // ---- block M ----
  void UnificaBlocoM();
  // The settlement recomputed on the merged records (at most one PIS credit).
  void ApuraBlocoM();

  // ---- checks before writing ----
  // The head office's period: a valid DT_INI in its 0000, or the invalid-date error.
  void ConferePeriodo() const;
  // Two files of one company and one month, and not one file twice.
  void ConfereOrigens();

  // ---- writing ----
  // The registers read that the unified file cannot carry, by code, with their counts; closings,
  // block 9 and openings aside.
  const std::map<std::string, long>& RegistrosNaoUnificados() const { return naoUnificados_; }
  // "C190 (3), F100 (2)".
  std::string ListaNaoUnificados() const;
  // The unified file's lines (UTF-8, without line ends).
  std::vector<std::string> GeraLinhas(const TOpcoesUnificacao& opcoes);
  // "SPEDPISCOFINS_UNIFICADO_MARçO_2024_MATRIZ LTDA_15_03_2024_14_05_33.txt" for the lines made.
  std::string NomeArquivo(const std::tm& agora) const;

  TTabelaRegistro& Tabela(const std::string& reg, char origem);
  const TGrupos& Grupos(const std::string& nome) const;
  // Empties every table and group for the next run.
  void LimpaDataSets();

 private:
  void Roteia(const std::string& linha);
  void GravaAbertura(const std::string& reg, const std::string& linha);
  void EscreveRegistroM4xx(TGrupos& grupos, std::string& chave, const std::string& linha, const char* pai);
  void ConfereCodigos();
  void ConfereBloco0Unico(const std::string& reg, const std::string& coluna);

  std::map<std::string, TTabelaRegistro> tabelas_;  // "0150M", "M100U" ...
  std::map<std::string, TGrupos> grupos_;           // "A100PorCnpj" ...
  std::map<std::string, long> naoUnificados_;
  // The key of the last M100/M500 read in the file: the parent of the M105/M505 that follow.
  std::string paiM105_, paiM505_;
  bool temI001_ = false;
  char origem_ = 'M';
  std::string cnpjAtual_;
  std::string chave400_, chave800_;
  std::string mesAno_;
  std::string nomeMatriz_;
};

// One whole run: both files read, checked, joined and written under `pasta` (the company's folder,
// made when missing); true when the file was saved. `confirma` is asked whether to go on without the
// registers the file cannot carry and may say no (nothing is written). Every table is emptied
// afterwards, also when the run stops.
struct TExecucaoUnificacao {
  std::filesystem::path arquivoMatriz, arquivoFilial, pasta;
  TOpcoesUnificacao opcoes;
  std::tm agora{};
  std::function<bool(const std::string& pergunta)> confirma;
  std::function<void(const std::string& texto)> registraLog;
};
// The path of the file written; empty when the user declined.
std::filesystem::path UnificaSped(TUnificadorSpedContribuicoes& unificador, const TExecucaoUnificacao& execucao);

}  // namespace qv::taxfiles::unifier
