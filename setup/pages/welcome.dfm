object WelcomeForm: TWelcomeForm
  Left = 213
  Top = 99
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Welcome'
  ClientHeight = 335
  ClientWidth = 534
  Color = clBtnFace
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon = 'icon.ico'
  Position = poScreenCenter
  OnActivate = FormActivate
  PixelsPerInch = 96
  TextHeight = 13
  object SetupImage: TImage
    Left = 18
    Top = 12
    Width = 119
    Height = 259
    Picture = 'side.bmp'
    Stretch = True
  end
  object IconImage: TImage
    Left = 158
    Top = 14
    Width = 37
    Height = 39
    Picture = 'icon.ico'
  end
  object Label1: TLabel
    Left = 214
    Top = 13
    Width = 259
    Height = 52
    AutoSize = False
    Caption = 'This program will install Stardrift 3D on to your computer.'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    WordWrap = True
  end
  object Label2: TLabel
    Left = 158
    Top = 80
    Width = 153
    Height = 16
    AutoSize = False
    Caption = 'Click Cancel to quit Setup.'
    WordWrap = True
  end
  object Label3: TLabel
    Left = 158
    Top = 100
    Width = 270
    Height = 16
    AutoSize = False
    Caption = 'Click Next to continue with the Setup program.'
    WordWrap = True
  end
  object Label4: TLabel
    Left = 158
    Top = 170
    Width = 361
    Height = 31
    AutoSize = False
    WordWrap = True
  end
  object Label5: TLabel
    Left = 158
    Top = 212
    Width = 359
    Height = 47
    AutoSize = False
    WordWrap = True
  end
  object Label6: TLabel
    Left = 158
    Top = 120
    Width = 249
    Height = 31
    Caption = 
      'NOTE: DirectX or DirectX II Must be installed before you can run ' +
      'Stardrift 3D.'
    WordWrap = True
  end
  object CancelButton: TButton
    Left = 422
    Top = 300
    Width = 89
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object NextButton: TButton
    Left = 322
    Top = 300
    Width = 89
    Height = 25
    Caption = '&Next >'
    ModalResult = 1
    TabOrder = 1
  end
  object DeviderPanel: TPanel
    Left = 18
    Top = 290
    Width = 499
    Height = 2
    TabOrder = 0
  end
  object BackButton: TButton
    Left = 220
    Top = 300
    Width = 89
    Height = 25
    Caption = '< &Back'
    Enabled = False
    ModalResult = 5
    TabOrder = 3
  end
end
