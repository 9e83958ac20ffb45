// The person window's company-data import by CNPJ: the length check, the duplicate check of a new
// person, the three sources in turn and the person filled from what was found.
#include "registers/janelas/Form_Cadastro_Pessoa.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "engines/core/DFeUtil.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "registers/PesquisaDadosCnpjReceita.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::Variant;
namespace gui = qv::core::gui;

namespace cnpj_janela_detail {

std::string Maiusculo(std::string_view s) { return std::string(qv::text::Apara(qv::text::Maiusculas(s))); }

// The captcha source, then the state register with the state it found (or one the user types).
// The captcha source, then the state register with the state the user gives; `desistiu` where the
// user gave no state.
bool ConsultaOutrasFontes(const std::string& cnpj, TDadosConsultaPessoa& dados, bool& desistiu) {
  desistiu = false;
  bool captcha = false;
  try {
    if (auto fonte = ConsultaCnpjCaptcha()) {
      dados.LimpaRecordDadosPessoa();
      captcha = fonte->Consulta(dados) && !dados.Nome.empty();
    }
  } catch (const std::exception&) {
    captcha = false;
  }
  auto sefaz = ConsultaCadastroContribuinte();
  if (captcha) {
    try {
      if (sefaz) sefaz->ConsultaCNPJ(cnpj, dados.UF, dados);
    } catch (const std::exception&) {
    }
    return true;
  }
  QString uf = QStringLiteral("ES");
  for (;;) {
    if (!qv::ui::service().input(QStringLiteral("Digite o Estado referente ao CNPJ!"), QStringLiteral("Sigla"), uf))
      return !(desistiu = true);
    if (uf.trimmed().size() == 2) break;
    gui::API::Mensagem("A UF tem 2 letras: corrija-a.", qv::core::TmAviso);
  }
  dados.UF = uf.trimmed().toUpper().toStdString();
  try {
    if (!sefaz || !sefaz->ConsultaCNPJ(cnpj, dados.UF, dados)) dados.LimpaRecordDadosPessoa();
  } catch (const std::exception&) {
    dados.LimpaRecordDadosPessoa();
  }
  return !dados.Nome.empty();
}

}  // namespace cnpj_janela_detail

using namespace cnpj_janela_detail;

void TForm_Cadastro_Pessoa::ValidaCNPJ(bool pAtualiza) {
  const std::string cnpj = qv::core::API::RemoveCaracter(
      qv::core::API::RemoveMascara(cdsPessoaJuridica.FieldByName("CNPJ").AsString()), " ");
  const bool brasil =
      !cdsEnderecoPrincipal.IsEmpty() && cdsEnderecoPrincipal.FieldByName("CODPAIS").AsInteger() == 1058;
  auto* editor = findChild<QLineEdit*>(QStringLiteral("edtCNPJ"));
  if (cnpj.size() != 14 || (brasil && cnpj.empty())) {
    gui::API::Mensagem("CNPJ inválido", qv::core::TmAviso);
    if (editor) editor->setFocus();
    throw qv::core::SilentAbort();
  }
  TDadosConsultaPessoa dados;
  dados.Chaves = {cnpj};
  if (!Incluindo && !pAtualiza) return;
  if (!pAtualiza && (cnpj != "00000000000000" || brasil)) {
    if (const std::string dup = VerificaCNPJDuplicado(); !dup.empty()) {
      gui::API::Mensagem(dup + "\n", qv::core::TmAviso);
      return;
    }
  }
  if (!gui::API::Mensagem("Deseja importar dados cadastrais do Site da Receita Federal?", qv::core::TmConfirma)) return;
  {
    janelas::Espera espera("Consultando CNPJ...");
    bool achou = false;
    // A source that cannot be reached is told, and the next one is tried: the first failure never
    // ends the enquiry.
    try {
      achou = ConsultaCnpjWeb(cnpj, dados);
    } catch (const qv::core::AppError& e) {
      gui::API::Mensagem("Não foi possível consultar o CNPJ pelo serviço na internet (" +
                             MotivoDaFalha(e) + "). Serão tentadas as outras fontes.",
                         qv::core::TmAviso);
    }
    bool desistiu = false;
    if (!achou) ConsultaOutrasFontes(cnpj, dados, desistiu);
    if (dados.Nome.empty()) {
      // Asked and not found anywhere: said, so the user knows to type the company's data.
      if (!desistiu)
        gui::API::Mensagem("Nenhuma das fontes consultadas encontrou o CNPJ " + qv::text::FormatarCNPJ(cnpj) +
                               ".\nPreencha os dados da empresa manualmente.",
                           qv::core::TmAviso);
      return;
    }
  }

  if (!janelas::EmEdicao(cdsDados)) cdsDados.Edit();
  cdsDados.FieldByName("NOME").SetAsString(dados.Nome.starts_with("*****") ? dados.Razao : dados.Nome);
  if (cdsEnderecoPrincipal.IsEmpty()) cdsEnderecoPrincipal.Append();
  else if (!janelas::EmEdicao(cdsEnderecoPrincipal)) cdsEnderecoPrincipal.Edit();
  auto& e = cdsEnderecoPrincipal;
  e.FieldByName("LOGRADOURO").SetAsString(dados.Endereco);
  e.FieldByName("DESCRICAO").SetAsString("PRINCIPAL");
  e.FieldByName("ENDERECOPRINCIPAL").SetValue(Variant(true));
  e.FieldByName("NUMERO").SetValue(Variant(dados.Numero));
  e.FieldByName("COMPLEMENTOENDERECO").SetAsString(dados.Complemento);
  e.FieldByName("BAIRRO").SetAsString(dados.Bairro);
  const std::string municipio = Maiusculo(dados.NomeMunicipio), uf = Maiusculo(dados.UF);
  e.FieldByName("MUNICIPIO").SetAsString(municipio);
  e.FieldByName("UF").SetAsString(dados.UF);
  {
    auto busca = qv::core::TRegistroClasses::CriaOuGenerica("TMunicipio");
    busca->SetFiltro("NOME", qv::core::tcIgual, municipio);
    busca->SetFiltro("UF", qv::core::tcIgual, uf);
    const auto achados = busca->BDToList();
    if (!achados.empty()) {
      e.FieldByName("CODMUNICIPIO").SetValue(achados.front()->GetCampo("CODIGO"));
    } else if (const int codigo = DFeUtil::ObterCodigoMunicipio(municipio, uf); codigo > 0) {
      // The federal revenue writes names without accents ("VITORIA"); the shipped IBGE table,
      // the same the server's holds, compares them without accents and case.
      e.FieldByName("CODMUNICIPIO").SetValue(Variant(std::int64_t{codigo}));
    }
  }
  e.FieldByName("CEP").SetAsString(dados.CEP);
  cdsDados.FieldByName("EMAIL").SetAsString(dados.Email);
  std::string telefone = qv::core::API::RemoveCaracter(dados.Telefone, " ");
  if (const auto barra = telefone.find('/'); barra != std::string::npos) telefone.resize(barra);
  cdsDados.FieldByName("TELEFONE1").SetAsString(telefone);

  auto& j = cdsPessoaJuridica;
  if (!janelas::EmEdicao(j)) j.Edit();
  j.FieldByName("RAZAOSOCIAL").SetAsString(dados.Razao);
  // Kept as text: CNPJs may hold letters.
  if (const std::string cnpjAchado = qv::text::FormatarCNPJ(dados.CNPJ); !cnpjAchado.empty())
    j.FieldByName("CNPJ").SetAsString(cnpjAchado);
  PoePais(e, 1058);
  if (uf != "ES") j.FieldByName("INSCRICAOESTADUAL").SetAsString(dados.IE);
  const bool temIE = !j.FieldByName("INSCRICAOESTADUAL").AsString().empty();
  j.FieldByName("TIPOCONTRIBUINTE").SetAsString(temIE ? "C" : uf != "MG" ? "I" : "N");
  Marca("edtCNPJ", false);
  // The cursor stays where the user was: what they type next (the state registration after the CNPJ)
  // goes on in its own field, not onto the end of the name the import filled.
}

}  // namespace qv::registers
