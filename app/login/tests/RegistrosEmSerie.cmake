# The first user's permissions take their keys from MAX()+1, so two registrations at the same time
# collide on the server; the tests that register a company run one at a time.
set_tests_properties(
  CadastroEmpresa.ANewCompanyRegisteredThroughThePageIsInTheCompanyListAfterwards
  ControleEmpresaTest.RegistersTheCompanyWithItsFirstDayRecordsAndAUserWhoCanLogIn
  ControleEmpresaTest.AFailureAtTheFirstUserLeavesNothingBehind
  PROPERTIES RESOURCE_LOCK quorvane_registro_empresa)
